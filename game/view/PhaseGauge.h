#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/base/PhaseGaugeData.h"

namespace engine {
class RectTransform;
class Slider;
}  // namespace engine

namespace App::View {

// How far the stage has come towards its boss phases: a slider with a marker at the first boss.
class PhaseGauge : public engine::Component {
public:
    using Data = PhaseGaugeData;

    // Anchored x of the boss marker for a gauge `width` wide whose usable part starts `bias` in.
    static float MarkerX(float width, float bias, int first, int last);

    void Awake() override;
    void Start() override;
    // Applies one record (those with fewer than two boss phases are ignored).
    void Apply(const Data& data);

    engine::Ref<engine::RectTransform> _GaugeAll;
    engine::Ref<engine::RectTransform> _ImageBoss1;

private:
    engine::Ref<engine::Slider> slider_;
    engine::TweenHandle tween_;
    float bias_ = 0.f;
};

}  // namespace App::View
