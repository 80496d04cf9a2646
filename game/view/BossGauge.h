#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Slider;
}  // namespace engine

namespace App::View {

// The boss vitality gauge: slides in when the stage boss appears.
class BossGauge : public engine::Component {
public:
    void Start() override;

    engine::Ref<engine::CanvasGroup> _CanvasGroup;
    engine::Ref<engine::Slider> _Slider;
    float _SlideSec = 0.5f;

    bool IsSliding() const { return sliding_; }

private:
    bool sliding_ = false;
    engine::TweenHandle slide_;
};

}  // namespace App::View
