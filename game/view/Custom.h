#pragma once
#include <string>

#include "engine/rx/Rx.h"
#include "game/ui/UIBase.h"
#include "game/weapon/IPreview.h"

namespace App::View {

// The customisation hub reached from the result screen; the weapon preview shows the equipped
// weapons while it is open.
class Custom : public Core::UI::UIBase, public IPreview {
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
    engine::Observable<bool> OnActivated() const override { return _StreamActivated.AsObservable(); }

    // Its buttons open the upgrade screens through ScreenButton components.
    engine::Subject<bool> _StreamActivated;
};

}  // namespace App::View
