/*
 * Reads the first touch each frame and maps its phase to start, drag and end points in world
 * space.
 */
#include "game/touch/Drag2DNoCollider.h"

#include "game/touch/TouchPick.h"

namespace Touch {

bool Drag2DNoCollider::IsTouchEvent(engine::TouchPhase phase) {
    using engine::TouchPhase;
    if (phase != TouchPhase::Began && phase != TouchPhase::Moved && phase != TouchPhase::Ended) return false;
    // Must precede GetTouch(0), which needs a touch to read.
    if (engine::Input::touchCount() <= 0) return false;
    return engine::Input::GetTouch(0).phase == phase;
}

engine::Vec3 Drag2DNoCollider::GetTouchPosition() {
    auto p = TouchPick::Sanitize(engine::Input::GetTouch(0).position);
    return {p.x, p.y, 0.f};
}

void Drag2DNoCollider::Update() {
    using engine::TouchPhase;
    auto world = [] {
        auto s = GetTouchPosition();
        return TouchPick::ScreenToWorld({s.x, s.y});
    };
    // Moved and Ended also need the flag, so a finger already down when the component is enabled
    // publishes nothing until a new Began.
    if (IsTouchEvent(TouchPhase::Began)) {
        on = true;
        _StreamDragStart.OnNext(world());
    } else if (on && IsTouchEvent(TouchPhase::Moved)) {
        _StreamDrag.OnNext(world());
    } else if (on && IsTouchEvent(TouchPhase::Ended)) {
        on = false;
        _StreamDragEnd.OnNext(world());
    } else if (on && engine::Input::touchCount() <= 0) {
        on = false;  // cancelled touch: wait for the next Began
    }
}

}  // namespace Touch
