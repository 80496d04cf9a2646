/*
 * Counts the play time down, ends the play at zero and shows the time on a label. The frame
 * countdown, the reset on Init and the penalty on Death just set _Timer, and its subscription then
 * plays the sounds and sends GameOver. running_ is true from Play until Halt and gates that
 * reaction. The view class gets its values through the IObservablePropFloat on its own object, so
 * it needs no link to the timer class.
 */
#include "game/flow/CountDown.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/sound/SoundManager.h"

namespace App {

void CountDown::Awake() { _Timer.SetValue(_Sec); }

void CountDown::Start() {
    auto* gc = GameController::Instance();
    if (!gc) return;
    engine::Observable<GameStatus> status = gc->StreamStatus();
    engine::Observable<GameEvent> events = gc->StreamEvent();
    status.Subscribe([this](const GameStatus& s) {
              switch (s) {
              case GameStatus::Init:
                  _Timer.SetValue(_Sec);
                  break;
              case GameStatus::Play:
                  running_ = true;
                  _Update = [this] { _Timer.SetValue(std::max(_Timer.Value() - engine::Time::deltaTime(), 0.f)); };
                  break;
              case GameStatus::GameOver:
                  Halt();
                  break;
              default:
                  break;
              }
          })
        .AddTo(this);
    events.Subscribe([this](const GameEvent& e) {
              if (e == GameEvent::Death) {
                  auto* controller = GameController::Instance();
                  const auto* player = controller ? controller->DataPlayer().get() : nullptr;
                  // With 3 seconds left and a penalty of 5 the value becomes -2, which the
                  // subscription below treats as time up.
                  if (player) _Timer.SetValue(_Timer.Value() - player->PenaltySec);
              } else if (e == GameEvent::StageClear) {
                  Halt();
              }
          })
        .AddTo(this);
    _Timer.AsObservable()
        .Subscribe([this](const float& v) {
            // last_ follows the values even when the timer is halted, so Sound has the right
            // earlier value once a play starts.
            const float before = last_;
            last_ = v;
            if (running_) Sound(before, v);
            if (v > 0.f || !running_) return;
            // Time is up: one GameOver, at the end of this frame.
            Halt();
            CallEndOfFrame([] {
                if (auto* controller = GameController::Instance()) controller->SendStatus(GameStatus::GameOver);
            });
        })
        .AddTo(this);
}

void CountDown::Sound(float before, float now) const {
    auto* sound = SoundManager::Instance();
    if (!sound) return;
    if (now <= 0.f) {
        if (before > 0.f) sound->PlaySe(SoundManager::Se::TimeUp);
        return;
    }
    // Whole seconds left, rounded up: a tick each time it drops, from 5 on (a penalty that skips
    // several seconds ticks once).
    const float left = std::ceil(now);
    // From 5.01 to 4.99 the rounded value drops from 6 to 5 and ticks; from 4.99 to 4.5 it stays 5
    // and is silent.
    if (left <= 5.f && left < std::ceil(before)) sound->PlaySe(SoundManager::Se::Tick);
}

void CountDown::Halt() {
    running_ = false;
    SetNothing();
}

namespace View {

std::string CountDown::Format(float seconds) {
    // The negated test also turns NaN into 0.
    if (!(seconds > 0.f)) seconds = 0.f;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(seconds));
    return buf;
}

float CountDown::PulseAt(float seconds) const {
    if (!(seconds > 0.f) || seconds >= _WarnSec) return 1.f;
    const float f = seconds - std::floor(seconds);  // 1 just after a whole second, 0 just before the next
    // The cube makes the beat fall off fast: with a scale of 0.25, 4.9 seconds gives 1 + 0.25 *
    // 0.729, about 1.18, and 4.5 gives about 1.03.
    return 1.f + _PulseScale * f * f * f;
}

void CountDown::Awake() {
    // The colour is read before subscribing, because Show can replace it with the warning colour.
    if (auto* label = GetComponent<engine::Text>()) normal_ = label->color();
    auto* source = GetComponent<IObservablePropFloat>();
    if (!source) return;
    source->OnStreamPropFloat().Subscribe([this](const float& v) { Show(v); }).AddTo(this);
}

void CountDown::Show(float seconds) {
    text_ = Format(seconds);
    warning_ = seconds < _WarnSec;
    if (auto* label = GetComponent<engine::Text>()) {
        label->SetText(text_);
        label->SetColor(warning_ ? _WarnColor : normal_);
    }
    const float s = PulseAt(seconds);
    transform()->SetLocalScale({s, s, 1.f});
}

}  // namespace View
}  // namespace App
