/*
 * Remembers where and when the button went down and, on release, checks duration, length and
 * dominant axis to emit at most one direction.
 */
#include "game/touch/Swipe.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/touch/TouchPick.h"

namespace Touch {

void Swipe::Update() {
    using engine::Input;
    double now = engine::Time::unscaledTime();
    if (Input::GetMouseButtonDown(0)) {
        pressed = true;
        pressTime = now;
        start = TouchPick::Sanitize(Input::mousePosition());
    }
    if (!pressed || !Input::GetMouseButtonUp(0)) return;
    pressed = false;
    if (now - pressTime > double(ThresholdSenconds)) return;
    engine::Vec2 end = TouchPick::Sanitize(Input::mousePosition());
    // Start minus end: moving from x 500 to 300 gives +200, a left swipe.
    engine::Vec2 v = start - end;
    if (v.x * v.x + v.y * v.y < ThresholdDistance * ThresholdDistance) return;
    // A tie between the axes counts as horizontal.
    if (std::fabs(v.x) >= std::fabs(v.y)) {
        if (v.x >= 0.f) _StreamSwipeLeft.OnNext({});
        else _StreamSwipeRight.OnNext({});
    } else {
        if (v.y >= 0.f) _StreamSwipeDown.OnNext({});
        else _StreamSwipeUp.OnNext({});
    }
}

}  // namespace Touch
