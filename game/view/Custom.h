#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/rx/Rx.h"
#include "game/ui/UIBase.h"

namespace engine {
class Button;
}

namespace App::View {

// The customisation hub reached from the result screen; the weapon preview shows the equipped
// weapons while it is open.
class Custom : public Core::UI::UIBase {
public:
    Custom() : UIBase("Custom") {}

    bool IsEnableBg() const override { return false; }
    std::string HeaderTextId() const override { return "Text_Custom"; }
    void OnOpen() override {
        UIBase::OnOpen();
        _StreamActivated.OnNext(true);
    }
    void OnClose() override {
        UIBase::OnClose();
        _StreamActivated.OnNext(false);
    }
    engine::Observable<bool> OnActivated() const { return _StreamActivated.AsObservable(); }

    // Each button opens the screen of the same index in _Screens; a button whose screen is not
    // in the scene stays disabled.
    void Start() override;

    engine::Subject<bool> _StreamActivated;
    std::vector<engine::Ref<engine::Button>> _Buttons;
    std::vector<std::string> _Screens;
};

}  // namespace App::View
