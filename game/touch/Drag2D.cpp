/*
 * Turns the primary button into start, move and end streams, with one flag carrying the drag from
 * a picked press to its release.
 */
#include "game/touch/Drag2D.h"

#include "engine/input/Input.h"
#include "game/touch/TouchPick.h"

namespace Touch {

void Drag2D::Update() {
    using engine::Input;
    if (Input::GetMouseButtonDown(0)) {
        if (auto p = TouchPick::PickOn(gameObject(), Input::mousePosition())) {
            on = true;
            _StreamDragStart.OnNext(*p);
            return;
        }
    }
    if (!on) return;
    if (Input::GetMouseButtonUp(0)) {
        on = false;
        // No pick here, so a release off the collider still ends the drag.
        _StreamDragEnd.OnNext(TouchPick::ScreenToWorld(Input::mousePosition()));
    } else if (Input::GetMouseButton(0)) {
        _StreamDrag.OnNext(TouchPick::ScreenToWorld(Input::mousePosition()));
    } else {
        on = false;  // the press vanished without a release (input reset)
    }
}

}  // namespace Touch
