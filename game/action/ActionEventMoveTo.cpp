/*
 * Tweens the object by a rotated offset on the event; a new start puts it back at its Awake
 * position.
 */
#include "game/action/ActionEventMoveTo.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/action/ActionDataBase.h"

namespace App::Action {

void ActionEventMoveTo::Awake() { _DefaultLocalPos = transform()->localPosition(); }

void ActionEventMoveTo::ActionStart() { transform()->SetLocalPosition(_DefaultLocalPos); }

void ActionEventMoveTo::OnEvent() {
    // At 90 degrees, an offset of (1, 0) moves it by (0, 1).
    const engine::Vec3 to =
        transform()->localPosition() + RotateZ(transform()->localEulerAngles().z, {_Offset, 0.0f});
    engine::Tweens::MoveLocal(transform(), to, _Sec).SetDelay(_Delay);
}

}  // namespace App::Action
