#pragma once
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace Utility {

// The shared no-op per-frame behaviour.
inline void Nothing() {}

// Base of every timed behaviour: one replaceable per-frame callback, delay services and the
// shared play-area test.
class ActionBase : public engine::Component {
public:
    static constexpr float DeadZoneDistance = 20.0f;
    static constexpr float ScreenPosBias = 2.0f;

    void Update() override { _Update(); }

    // Runs `cb` once after `sec` seconds of game time (stops with the object's routines).
    void DelayAction(float sec, std::function<void()> cb);

    // Play-area bounds shared by every action (widened by ScreenPosBias).
    static const std::optional<engine::Vec2>& WorldMinPos() { return _WorldMinPos; }
    static const std::optional<engine::Vec2>& WorldMaxPos() { return _WorldMaxPos; }
    static engine::Vec3 CameraPos() { return _CameraPos; }
    // Forgets the bounds (tests, world reset).
    static void ResetScreenPos();
    // Computes the bounds from `camera` (null: the main camera).
    static void SetupScreenPos(engine::Camera* camera);

protected:
    void SetNothing() { _Update = &Nothing; }
    void NextFrameAction(std::function<void()> cb);
    void IntervalAction(float sec, std::function<void()> cb, bool immediate);
    void CallEndOfFrame(std::function<void()> cb);
    bool IsOuterScreen() const;
    bool IsDeadZone() const;

    std::function<void()> _Update = &Nothing;
    float _IntervalTimer = 0.0f;

    static inline std::optional<engine::Vec2> _WorldMinPos;
    static inline std::optional<engine::Vec2> _WorldMaxPos;
    static inline engine::Vec3 _CameraPos{};
};

}  // namespace Utility
