/*
 * Times a press against a deadline: Update fires a long tap when the deadline passes and sets the
 * next one, while a release before the first fires a short tap. Both kinds also go to the general
 * tap stream.
 */
#include "game/touch/ObservableLongPointerInterval.h"

#include "engine/core/Time.h"

namespace Touch {

namespace {
// The subject is created on the first request; Publish skips a stream nobody has asked for.
engine::Observable<engine::Unit> Lazy(std::unique_ptr<engine::Subject<engine::Unit>>& s) {
    if (!s) s = std::make_unique<engine::Subject<engine::Unit>>();
    return s->AsObservable();
}
double Now() { return engine::Time::unscaledTime(); }
// Frame times are sums of float steps: a hair of slack keeps "after 0.3 s" from slipping a frame.
constexpr double kSlack = 1e-6;
}  // namespace

ObservableLongPointerInterval::~ObservableLongPointerInterval() = default;

engine::Observable<engine::Unit> ObservableLongPointerInterval::OnObservableTap() { return Lazy(_OnTap); }
engine::Observable<engine::Unit> ObservableLongPointerInterval::OnObservableShort() { return Lazy(_OnTapShort); }
engine::Observable<engine::Unit> ObservableLongPointerInterval::OnObservableLong() { return Lazy(_OnTapLong); }
engine::Observable<engine::Unit> ObservableLongPointerInterval::OnObservablePointerUp() { return Lazy(_OnPointerUp); }

void ObservableLongPointerInterval::OnPointerDown() {
    _IsSendEvent = false;
    // With the default intervals, a press at 10.0 s gives long taps at about 11.0, 11.3 and 11.6
    // s.
    _RaiseTime = Now() + _IntervalSecond;
}

void ObservableLongPointerInterval::Update() {
    if (!_RaiseTime || Now() + kSlack < *_RaiseTime) return;
    _IsSendEvent = true;
    // Counted from now, not from the old deadline, so a slow frame yields one long tap instead of
    // a burst.
    _RaiseTime = Now() + _IntervalNextSecond;
    Publish(_OnTapLong);
    Publish(_OnTap);
}

void ObservableLongPointerInterval::OnPointerUp() {
    _RaiseTime.reset();
    if (!_IsSendEvent) {
        Publish(_OnTapShort);
        Publish(_OnTap);
    }
    Publish(_OnPointerUp);
}

void ObservableLongPointerInterval::OnPointerExit() { _RaiseTime.reset(); }
void ObservableLongPointerInterval::OnDeselect() { _RaiseTime.reset(); }

void ObservableLongPointerInterval::OnApplicationPause(bool paused) {
    if (!paused) return;
    _RaiseTime.reset();
    _IsSendEvent = false;
}

void ObservableLongPointerInterval::OnDestroy() {
    if (_OnTap) _OnTap->OnCompleted();
}

}  // namespace Touch
