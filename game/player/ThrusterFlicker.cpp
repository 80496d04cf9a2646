/*
 * Scales the object's local y around a base length taken at the first enable. Disabling writes
 * that length back, so no half-finished flicker remains.
 */
#include "game/player/ThrusterFlicker.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace App {

void ThrusterFlicker::OnEnable() {
    if (!hasBase) {
        baseY = transform()->localScale().y;
        hasBase = true;
    }
}

void ThrusterFlicker::OnDisable() {
    if (!hasBase) return;
    auto s = transform()->localScale();
    s.y = baseY;
    transform()->SetLocalScale(s);
}

void ThrusterFlicker::Update() {
    phase += engine::Time::deltaTime() * _Frequency * 6.2831853f;
    if (phase > 6.2831853f * 64.f) phase = std::fmod(phase, 6.2831853f);
    auto s = transform()->localScale();
    // The weights add up to 1, so the default amplitude keeps the length within 0.82 to 1.18 of
    // baseY.
    float wobble = std::sin(phase) * 0.6f + std::sin(phase * 2.3f) * 0.4f;
    s.y = baseY * (1.f + _Amplitude * wobble);
    transform()->SetLocalScale(s);
}

}  // namespace App
