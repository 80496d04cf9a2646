#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/ui/UIBase.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace App::View {

// The title bar of the top screen, with the coin (or gacha ticket) balance.
class Header : public Core::UI::UIBase {
public:
    // A title pushed by a screen: its text key and the depth at which it was pushed.
    struct Parameter {
        std::string TextId;
        int Hierarchy = 0;
        bool operator==(const Parameter&) const = default;
    };

    Header() : UIBase("Header") {}

    bool IsEnableBg() const override { return false; }
    void Start() override;

    engine::Ref<engine::Text> _TextName;
    engine::Ref<engine::GameObject> _Result;
    engine::Ref<engine::CanvasGroup> _CGTotalCoin;
    engine::Ref<engine::CanvasGroup> _CGGachaTicket;

protected:
    void OnCreate() override;

private:
    int tickets_ = 0;
    std::string textId_;  // the title shown
};

}  // namespace App::View
