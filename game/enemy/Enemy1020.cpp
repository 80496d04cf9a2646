/*
 * Swings a boss part along a cosine and shifts it once when the boss weakens. Awake stores the
 * authored pose, StartAction restores it and installs the _Update closure, and FinishAction clears
 * the phase flag so that the next start can shift again.
 */
#include "game/enemy/Enemy1020.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/action/ActionRandom.h"
#include "game/unit/EnemyProvider.h"

namespace App {

void Enemy1020::Awake() {
    _DefaultPos = transform()->localPosition();
    // fmod keeps the sign, so -90 stays -90 here and the next line makes it 270.
    _DefaultRotZ = std::fmod(transform()->localEulerAngles().z, 360.0f);
    if (_DefaultRotZ < 0.0f) _DefaultRotZ += 360.0f;
}

void Enemy1020::StartAction() {
    engine::Ref<EnemyProvider> prov(GetComponentInParent<EnemyProvider>());
    const float period = 2.0f * _RotationAngleSec;
    // A random start puts parts with equal settings at different points of the swing.
    auto timer = std::make_shared<float>(Action::RandomRange(0.0f, period));
    transform()->SetLocalPosition(_DefaultPos);
    engine::Vec3 e = transform()->localEulerAngles();
    transform()->SetLocalEulerAngles({e.x, e.y, _DefaultRotZ});
    _Update = [this, prov, timer, period] {
        if (!_IsPhaseChange && prov && prov->VitalityRate() <= _VitalityRate) {
            _IsPhaseChange = true;
            engine::Tweens::Cancel(gameObject());
            engine::Tweens::MoveLocal(transform(), _DefaultPos + _Offset, _MoveSec);
        }
        float b = 1.0f;  // without a period the part rests at the start of its swing
        if (period > 0.0f) {
            *timer = std::fmod(*timer + engine::Time::deltaTime(), period);
            // With _RotationAngleSec at 2, a timer of 0 gives 1 (maximum angle), 1 gives 0.5 and 2
            // gives 0 (minimum angle); the period is 4 seconds.
            b = std::cos(*timer / _RotationAngleSec * engine::kPi) * 0.5f + 0.5f;
        }
        const engine::Vec3 r = transform()->localEulerAngles();
        const float z = _DefaultRotZ + _RotationAngleMin + std::clamp(b, 0.0f, 1.0f) * (_RotationAngleMax - _RotationAngleMin);
        transform()->SetLocalEulerAngles({r.x, r.y, z});
    };
}

void Enemy1020::FinishAction() {
    _IsPhaseChange = false;
    SetNothing();
}

}  // namespace App
