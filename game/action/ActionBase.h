#pragma once
// Timed behaviour base: one replaceable per-frame callback, delays and play-area tests.
// (Interim copy until the shared one is merged; same names and timings.)
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace Utility {

class ActionBase : public engine::Component {
public:
    static constexpr float DeadZoneDistance = 20.0f;
    static constexpr float ScreenPosBias = 2.0f;

    ActionBase();
    void Update() override;

    void DelayAction(float sec, std::function<void()> cb);

    static void SetupScreenPos(engine::Camera* camera);
    static void ResetScreenPos();

protected:
    void SetNothing();
    void NextFrameAction(std::function<void()> cb);
    void IntervalAction(float sec, std::function<void()> cb, bool immediate);
    void CallEndOfFrame(std::function<void()> cb);
    bool IsOuterScreen() const;
    bool IsDeadZone() const;

    std::function<void()> _Update;
    float _IntervalTimer = 0.0f;

    static std::optional<engine::Vec2> _WorldMinPos;
    static std::optional<engine::Vec2> _WorldMaxPos;
    static engine::Vec3 _CameraPos;
};

}  // namespace Utility
