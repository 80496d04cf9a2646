#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace App {
class DataGame;
}

namespace App::View {

// The present button of the result screen: every few plays a rewarded video for extra coins.
class Present : public engine::Component {
public:
    static constexpr float AnimOffset = 500.f;
    static constexpr float AnimSec = 0.7f;
    static constexpr float AnimDelay = 0.5f;

    void Start() override;

    std::shared_ptr<const DataGame> _DataGame;
    engine::Ref<engine::GameObject> _Present;
    engine::Ref<engine::Text> _Text;

    bool IsVideoLoaded() const { return isVideoLoaded_; }

private:
    void Hide();
    void SlideIn();

    engine::Ref<engine::CanvasGroup> group_;
    engine::Ref<engine::Button> button_;
    engine::Ref<engine::RectTransform> rect_;
    float defaultX_ = 0.f;
    bool isVideoLoaded_ = false;
};

}  // namespace App::View
