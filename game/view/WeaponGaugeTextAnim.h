#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

namespace App::View {

// The special gauge in percent; while full it pulses (fades out and grows to 1.5, again and again).
class WeaponGaugeTextAnim : public engine::Component {
public:
    static constexpr int Repeats = 999;

    void Start() override;

    float _AnimSec = 1.f;
    int _UniqueId = -1;
    engine::Ref<engine::Text> _Text;

    bool IsPulsing() const { return alpha_.IsActive(); }

private:
    void Show(float v);
    engine::TweenHandle alpha_;
    engine::TweenHandle scale_;
};

}  // namespace App::View
