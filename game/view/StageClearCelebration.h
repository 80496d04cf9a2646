#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace App::View {

// A cleared stage's own moment: as the white flash of the clear gives way (`_ShowDelay` after
// StageClear) a gold "STAGE CLEAR!" springs in over a spinning sunburst with the cleared stage's
// name, confetti falls and the fanfare plays. It stays over the top of the screen while the
// settlement panel counts, and leaves when the result screen opens, a new play starts or a
// story scene takes the screen.
class StageClearCelebration : public engine::Component {
public:
    float _ShowDelay = 1.5f;
    float _SpinDegPerSec = 18.f;
    float _FallPerSec = 260.f;  // confetti, reference px per second
    float _FallBand = 420.f;    // confetti falls from the top edge this far (reference px)
    engine::Ref<engine::CanvasGroup> _CanvasGroup;
    engine::Ref<engine::RectTransform> _Title;  // springs in
    engine::Ref<engine::RectTransform> _Burst;  // spins
    engine::Ref<engine::Text> _StageName;
    engine::Ref<engine::RectTransform> _Confetti;  // its children fall

    void Start() override;
    void Update() override;

    bool IsShowing() const { return showing_; }

private:
    void Show();
    void Hide(bool now);
    int index_ = 0;
    int cleared_ = 0;
    bool showing_ = false;
    float time_ = 0.f;
    std::vector<engine::Vec2> confettiStart_;
    engine::TweenHandle pop_, fade_;
};

}  // namespace App::View
