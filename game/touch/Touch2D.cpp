/*
 * Publishes a picked press, then its release if that also lands on the object.
 */
#include "game/touch/Touch2D.h"

#include "engine/input/Input.h"
#include "game/touch/TouchPick.h"

namespace Touch {

void Touch2D::Update() {
    using engine::Input;
    if (Input::GetMouseButtonDown(0)) {
        if (auto p = TouchPick::PickOn(gameObject(), Input::mousePosition())) {
            isTouch = true;
            _StreamTouchDown.OnNext(*p);
        }
    }
    if (Input::GetMouseButtonUp(0) && isTouch) {
        // Cleared before the pick, so a release elsewhere ends the touch silently.
        isTouch = false;
        if (auto p = TouchPick::PickOn(gameObject(), Input::mousePosition())) _StreamTouchUp.OnNext(*p);
    }
}

}  // namespace Touch
