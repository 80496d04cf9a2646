#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace App {

// Shakes the camera it sits on for a moment (a boss going down), then puts it back exactly where
// it was. The offsets are a fixed wobble, not random: the game's random source is left alone.
class CameraShake : public engine::Component {
public:
    // Shakes the main camera's shaker, when there is one.
    static void ShakeMain(float amplitude, float sec);
    void Shake(float amplitude, float sec);
    bool IsShaking() const { return tween_.IsActive(); }
    void OnDisable() override;

private:
    void Restore();
    engine::Vec3 rest_{};
    engine::TweenHandle tween_;
};

}  // namespace App
