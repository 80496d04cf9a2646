/*
 * Drives the boss gauge from three controller streams: Init hides and empties it, StageBoss shows
 * it and fills it from 0 to 1, and boss vitality then moves it. The sliding_ flag decides whether
 * the fill or the vitality stream writes the slider.
 */
#include "game/view/BossGauge.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"
#include "game/data/DataGame.h"
#include "game/flow/GameController.h"

namespace App::View {

void BossGauge::Start() {
    auto* gc = GameController::Instance();
    if (!gc) return;
    gc->StreamStatus()
        .Where([](const GameStatus& s) { return s == GameStatus::Init; })
        .Subscribe([this](const GameStatus&) {
            slide_.Cancel();
            // Cleared by hand because the cancelled slide's completion callback is the only other
            // place that resets it.
            sliding_ = false;
            Core::UI::SetGroupAlpha(_CanvasGroup.get(), 0.f);
            Core::UI::SetSliderValue(_Slider.get(), 0.f);
        })
        .AddTo(this);
    gc->StreamEvent()
        .Where([](const GameEvent& e) { return e == GameEvent::StageBoss; })
        .Subscribe([this](const GameEvent&) {
            Core::UI::SetGroupAlpha(_CanvasGroup.get(), 1.f);
            engine::Slider* s = _Slider.get();
            Core::UI::SetSliderValue(s, 0.f);
            slide_.Cancel();
            sliding_ = true;
            slide_ = engine::Tweens::Value(this, 0.f, 1.f, _SlideSec, [s](float v) { Core::UI::SetSliderValue(s, v); })
                         .OnComplete([this] { sliding_ = false; });
        })
        .AddTo(this);
    gc->StreamBossVitality()
        .Subscribe([this](const float& v) {
            // Values that arrive during the slide are dropped, not stored, so they cannot pull the
            // slider away from the running fill.
            if (!sliding_) Core::UI::SetSliderValue(_Slider.get(), v);
        })
        .AddTo(this);
}

}  // namespace App::View
