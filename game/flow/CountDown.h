#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/rx/Rx.h"
#include "game/base/ActionBase.h"
#include "game/base/IObservablePropFloat.h"

namespace App {

// The play timer, on the object tagged "CountDown". Runs from Play until GameOver, StageClear or
// the remaining time reaching 0; a hit on the player takes PenaltySec off (unclamped). When the
// remaining time goes to 0 or below during a play, the play ends at the end of that frame.
// While it runs, each of the last five seconds ticks (at 5, 4, 3, 2 and 1 left), and time up sounds.
class CountDown : public Utility::ActionBase, public IObservablePropFloat {
public:
    float _Sec = 30.f;
    engine::ReactiveProperty<float> _Timer;

    void Awake() override;
    void Start() override;

    engine::Observable<float> OnStreamPropFloat() override { return _Timer.AsObservable(); }
    float Timer() const { return _Timer.Value(); }
    bool IsRunning() const { return running_; }

private:
    void Halt();
    void Sound(float before, float now) const;
    bool running_ = false;
    float last_ = 0.f;  // between Play and the first of GameOver, StageClear, time up
};

namespace View {

// The timer label: each value of the IObservablePropFloat on its object, raised to 0 when
// negative, with two decimals ("30.00", "4.27", "0.00"). Below `_WarnSec` it turns `_WarnColor`
// and beats once a second: it grows by `_PulseScale` as each whole second passes and eases back.
class CountDown : public engine::Component {
public:
    engine::Color _WarnColor = engine::Color::FromHex("#FF5A4E");
    float _WarnSec = 5.f;
    float _PulseScale = 0.25f;

    void Awake() override;
    void Update() override {}
    const std::string& LabelText() const { return text_; }
    static std::string Format(float seconds);
    // The label's scale at `seconds` left: 1 outside the warning, 1 + _PulseScale as a second passes.
    float PulseAt(float seconds) const;
    bool IsWarning() const { return warning_; }

private:
    void Show(float seconds);
    std::string text_;
    engine::Color normal_ = engine::Color::White();
    bool warning_ = false;
};

}  // namespace View
}  // namespace App
