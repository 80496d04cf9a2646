/*
 * Shakes a camera with a tweened offset around a saved resting position, restored on completion or
 * disable.
 */
#include "game/background/CameraShake.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace App {

void CameraShake::ShakeMain(float amplitude, float sec) {
    auto* cam = engine::Camera::main();
    if (auto* shake = cam ? cam->GetComponent<CameraShake>() : nullptr) shake->Shake(amplitude, sec);
}

void CameraShake::Shake(float amplitude, float sec) {
    // Taken only when idle: during a shake the position is already displaced and would be saved as
    // the resting one.
    if (!tween_.IsActive()) rest_ = transform()->localPosition();
    tween_.Cancel(false);
    engine::Ref<CameraShake> self(this);
    tween_ = engine::Tweens::Value(this, 0.f, 1.f, sec, [self, amplitude, sec](float t) {
                 auto* s = self.get();
                 if (!s) return;
                 // The fade is quadratic: halfway through, an amplitude of 0.4 is down to 0.1.
                 const float a = amplitude * (1.f - t) * (1.f - t);
                 // Elapsed seconds times two pi, so 23 and 17 below are cycles per second.
                 const float w = t * sec * 6.2831853f;
                 s->transform()->SetLocalPosition(s->rest_ + engine::Vec3{a * std::sin(w * 23.f), a * std::cos(w * 17.f), 0.f});
             })
                 .SetEase(engine::Ease::Linear)
                 .SetUnscaledTime()
                 .OnComplete([self] {
                     if (auto* s = self.get()) s->Restore();
                 });
}

void CameraShake::OnDisable() {
    if (!tween_.IsActive()) return;
    tween_.Cancel(false);
    Restore();
}

void CameraShake::Restore() { transform()->SetLocalPosition(rest_); }

}  // namespace App
