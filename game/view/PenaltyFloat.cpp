/*
 * Listens for deaths and floats the lost seconds away from the place where the label was laid out.
 * Start remembers that place and hides the label; a Death event then runs Float, which drives
 * position and alpha with a single tween. OnDisable stops the tween and puts both back, and the
 * Init status reuses it as a plain reset.
 */
#include "game/view/PenaltyFloat.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DataPlayer.h"
#include "game/flow/CountDown.h"
#include "game/flow/GameController.h"

namespace App::View {

std::string PenaltyFloat::Format(float penaltySec) { return "-" + CountDown::Format(penaltySec); }

void PenaltyFloat::Start() {
    if (auto* rt = GetComponent<engine::RectTransform>()) start_ = rt->anchoredPosition();
    if (auto* label = GetComponent<engine::Text>()) label->SetAlpha(0.f);
    auto* gc = GameController::Instance();
    if (!gc) return;
    gc->StreamEvent()
        .Where([](const GameEvent& e) { return e == GameEvent::Death; })
        .Subscribe([this](const GameEvent&) {
            // Looked up when the event arrives; a missing player or a penalty of zero shows
            // nothing.
            auto* c = GameController::Instance();
            const auto* player = c ? c->DataPlayer().get() : nullptr;
            if (player && player->PenaltySec > 0.f) Float(player->PenaltySec);
        })
        .AddTo(this);
    gc->StreamStatus()
        .Where([](const GameStatus& s) { return s == GameStatus::Init; })
        .Subscribe([this](const GameStatus&) { OnDisable(); })
        .AddTo(this);
}

void PenaltyFloat::OnDisable() {
    tween_.Cancel(false);
    if (auto* label = GetComponent<engine::Text>()) label->SetAlpha(0.f);
    if (auto* rt = GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition(start_);
}

void PenaltyFloat::Float(float penaltySec) {
    auto* label = GetComponent<engine::Text>();
    auto* rt = GetComponent<engine::RectTransform>();
    if (!label || !rt) return;
    // The old tween must stop first, or its steps would compete with the new one for the same
    // label.
    tween_.Cancel(false);
    label->SetText(Format(penaltySec));
    engine::Ref<engine::Text> text(label);
    engine::Ref<engine::RectTransform> rect(rt);
    const engine::Vec2 from = start_, drift = _Drift;
    // The tween is linear because both curves are shaped here. Halfway, the drift has covered 1 -
    // 0.5 * 0.5 = 0.75 of its way, and the fade only begins; at t = 0.75 alpha is 0.5.
    tween_ = engine::Tweens::Value(this, 0.f, 1.f, _Sec, [text, rect, from, drift](float t) {
                 if (auto* r = rect.get()) r->SetAnchoredPosition(from + drift * (1.f - (1.f - t) * (1.f - t)));
                 if (auto* l = text.get()) l->SetAlpha(t < 0.5f ? 1.f : 1.f - (t - 0.5f) * 2.f);
             })
                 .SetEase(engine::Ease::Linear);
}

}  // namespace App::View
