/*
 * Polls the primary button each frame and, timing presses and releases separately, emits a screen
 * point when DoubleIntervals reports a double.
 */
#include "game/touch/DoubleClick.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Touch {

void DoubleClick::Start() { downs.last = ups.last = engine::Time::unscaledTime(); }

void DoubleClick::Update() {
    using engine::Input;
    double now = engine::Time::unscaledTime();
    auto screen = [] {
        auto p = TouchPick::Sanitize(Input::mousePosition());
        return engine::Vec3{p.x, p.y, 0.f};
    };
    // Gaps of 0.5 s then 0.2 s publish; a third quick press does not.
    if (Input::GetMouseButtonDown(0) && downs.Push(now, IntervalSec)) _StreamDoubleClickDown.OnNext(screen());
    if (Input::GetMouseButtonUp(0) && ups.Push(now, IntervalSec)) _StreamDoubleClickUp.OnNext(screen());
}

}  // namespace Touch
