/*
 * Watches the button each frame, keeps the presses and releases that pick this object, and
 * publishes the world point once DoubleIntervals reports a double.
 */
#include "game/touch/DoubleTouch2D.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Touch {

void DoubleTouch2D::Start() { downs.last = ups.last = engine::Time::unscaledTime(); }

void DoubleTouch2D::Update() {
    using engine::Input;
    double now = engine::Time::unscaledTime();
    if (Input::GetMouseButtonDown(0) && TouchPick::PickOn(gameObject(), Input::mousePosition())) {
        // A press off the collider never reaches Push and leaves the intervals untouched.
        if (downs.Push(now, IntervalSec)) {
            if (auto p = TouchPick::PickOn(gameObject(), Input::mousePosition())) {
                isTouch = true;
                _StreamDoubleTouchDown.OnNext(*p);
            }
        }
    }
    if (Input::GetMouseButtonUp(0) && TouchPick::PickOn(gameObject(), Input::mousePosition())) {
        // Push comes first, so a picked release is timed even with no double press pending.
        if (ups.Push(now, IntervalSec) && isTouch) {
            isTouch = false;
            if (auto p = TouchPick::PickOn(gameObject(), Input::mousePosition())) _StreamDoubleTouchUp.OnNext(*p);
        }
    }
}

}  // namespace Touch
