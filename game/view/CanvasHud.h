#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace App::View {

// The HUD canvas: shown at Init, faded out at GameOver.
class CanvasHud : public engine::Component {
public:
    void Start() override;
    engine::Ref<engine::CanvasGroup> _CanvasGroup;

private:
    engine::TweenHandle fade_;
};

}  // namespace App::View
