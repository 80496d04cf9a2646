/*
 * Rocks a part with a looping tween that StartAction begins at the minimum angle and FinishAction
 * cancels.
 */
#include "game/enemy/Enemy0130.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace App {

void Enemy0130::StartAction() {
    const engine::Vec3 e = transform()->localEulerAngles();
    transform()->SetLocalEulerAngles({e.x, e.y, _RotationAngleMin});
    engine::Tweens::RotateZ(transform(), _RotationAngleMax, _RotationAngleSec)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(999 * 2, engine::LoopType::PingPong)
        .SetDelay(_Delay);
}

void Enemy0130::FinishAction() { engine::Tweens::Cancel(gameObject()); }

}  // namespace App
