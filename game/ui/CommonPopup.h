#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/UIBase.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace App::View {

// A text with one (close) or two (decide, cancel) buttons.
class CommonPopup : public Core::UI::UIBase {
public:
    enum class PopupType { Single = 0, Double = 1 };
    enum class BtnType { Decide = 0, Cancel = 1, Close = 2 };
    struct PopupParam {
        PopupType Type = PopupType::Single;
        std::string TextId;
        std::string Text;
    };

    CommonPopup() : UIBase("CommonPopup") {}

    void OnOpen() override;
    void OnClose() override;

    engine::Ref<engine::Text> _Text;
    std::vector<engine::Ref<engine::GameObject>> _Btn;  // by BtnType
    bool _IsShowAdRectangle = false;
};

// A title and a comment.
class MessagePopup : public Core::UI::UIBase {
public:
    struct PopupParam {
        std::string Title;
        std::string Comment;
    };

    MessagePopup() : UIBase("MessagePopup") {}

    void OnOpen() override;

    engine::Ref<engine::Text> _TextTitle;
    engine::Ref<engine::Text> _TextComment;
};

}  // namespace App::View
