#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Touch {

// Pointer helpers shared by the gestures (screen = reference pixels, bottom-left origin).
struct TouchPick {
    // World point of a screen position through the main camera (depth 0); the screen point
    // itself when there is no main camera.
    static engine::Vec3 ScreenToWorld(engine::Vec2 screen);
    // The point under the pointer when the first collider there belongs to `owner`.
    static std::optional<engine::Vec3> PickOn(const engine::GameObject* owner, engine::Vec2 screen);
    // Keeps the mapping of an odd pointer position finite.
    static engine::Vec2 Sanitize(engine::Vec2 screen);
};

// Press-interval rule of the double gestures: the older interval long, the newer short.
struct DoubleIntervals {
    float d1 = 0.f;
    float d2 = 0.f;
    double last = 0.0;
    // Records a press (or release) at `now`; true when it completes a double.
    bool Push(double now, float interval) {
        d1 = d2;
        d2 = float(now - last);
        last = now;
        return d1 > interval && d2 <= interval;
    }
};

}  // namespace Touch
