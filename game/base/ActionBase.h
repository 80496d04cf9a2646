#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace Utility {

// Base of every timed behaviour: one replaceable per-frame callback, delay services that die with
// the object, and the shared test of whether the object has left the play area.
class ActionBase : public engine::Component {
public:
    static constexpr float DeadZoneDistance = 20.0f;
    static constexpr float ScreenPosBias = 2.0f;

    ActionBase();

    // The per-frame step: runs _Update. Overrides call it first.
    void Update() override;

    // `cb` once after `sec` seconds of scaled time (a routine of this object).
    void DelayAction(float sec, std::function<void()> cb);

    // The process-wide play-area bounds (widened by ScreenPosBias) and the camera position they
    // were computed from.
    static const std::optional<engine::Vec2>& WorldMinPos() { return _WorldMinPos; }
    static const std::optional<engine::Vec2>& WorldMaxPos() { return _WorldMaxPos; }
    static engine::Vec3 CameraPos() { return _CameraPos; }
    // Forgets the bounds (tests; a fresh process starts this way).
    static void ClearScreenPos();

protected:
    void SetNothing();
    // `cb` two frames after the call.
    void NextFrameAction(std::function<void()> cb);
    // _Update <- a closure that calls `cb` every `sec` seconds (the surplus is dropped at each
    // firing); with `immediate`, `cb` also runs once at once.
    void IntervalAction(float sec, std::function<void()> cb, bool immediate);
    // `cb` at the end of the current frame.
    void CallEndOfFrame(std::function<void()> cb);
    // Computes the bounds from `camera` (null: the main camera; without one, the reference view).
    void SetupScreenPos(engine::Camera* camera);
    bool IsOuterScreen();
    bool IsDeadZone() const;

    std::function<void()> _Update;
    float _IntervalTimer = 0.f;

private:
    void CallInterval();

    // The running interval's callback and period (its closure in _Update captures only `this`).
    std::function<void()> _IntervalCallback;
    float _IntervalSec = 0.f;
    std::uint64_t _IntervalSerial = 0;
    static inline std::optional<engine::Vec2> _WorldMinPos;
    static inline std::optional<engine::Vec2> _WorldMaxPos;
    static inline engine::Vec3 _CameraPos{};
};

}  // namespace Utility
