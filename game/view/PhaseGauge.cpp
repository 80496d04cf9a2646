/*
 * Turns each phase record from the controller into a marker position and a slider fill. Awake must
 * run before the first record, since it finds the slider and the margin that Apply uses.
 */
#include "game/view/PhaseGauge.h"

#include "engine/core/GameObject.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"
#include "game/data/DataGame.h"
#include "game/flow/GameController.h"

namespace App::View {

// The margin is taken off both ends. Width 1000, bias 50, first 2 and last 5 give 900 / 5 * 2 + 50
// = 410.
float PhaseGauge::MarkerX(float width, float bias, int first, int last) {
    if (last == 0) return bias;
    return (width - 2.f * bias) / float(last) * float(first) + bias;
}

void PhaseGauge::Awake() {
    slider_ = GetComponent<engine::Slider>();
    // Read before Apply moves the marker; afterwards its x would no longer be the margin.
    if (_ImageBoss1) bias_ = _ImageBoss1->anchoredPosition().x;
}

void PhaseGauge::Start() {
    auto* gc = GameController::Instance();
    if (!gc) return;
    gc->StreamPhaseGauge()
        .Subscribe([this](const Data& d) { Apply(d); })
        .AddTo(this);
}

void PhaseGauge::Apply(const Data& data) {
    if (data.BossPhaseIndex.size() < 2) return;
    const int first = data.BossPhaseIndex[0];
    const int last = data.BossPhaseIndex[1];
    if (last <= 0) return;
    if (_ImageBoss1 && _GaugeAll) {
        const engine::Vec2 p = _ImageBoss1->anchoredPosition();
        _ImageBoss1->SetAnchoredPosition({MarkerX(_GaugeAll->size().x, bias_, first, last), p.y});
        _ImageBoss1->gameObject()->SetActive(true);
    }
    tween_.Cancel();
    engine::Slider* s = slider_.get();
    if (!s) return;
    const float to = float(data.CurrentPhaseIndex) / float(last);
    // Starts from the value now shown, so a record arriving mid-move causes no jump. Phase 3 of 5
    // heads for 0.6.
    tween_ = engine::Tweens::Value(s, Core::UI::SliderValue(s), to, 0.5f, [s](float v) { Core::UI::SetSliderValue(s, v); })
                 .SetEase(engine::Ease::Linear);
}

}  // namespace App::View
