/*
 * Displaces the object on the event and tweens it back to the local x and y stored in Awake.
 */
#include "game/action/ActionEventMoveFrom.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/action/ActionDataBase.h"

namespace App::Action {

void ActionEventMoveFrom::Awake() {
    const engine::Vec3 p = transform()->localPosition();
    _DefaultPos = {p.x, p.y};
}

void ActionEventMoveFrom::ActionStart() { transform()->SetLocalPosition({_DefaultPos, 0.0f}); }

void ActionEventMoveFrom::OnEvent() {
    const engine::Vec3 away = RotateZ(transform()->localEulerAngles().z, {_Offset, 0.0f});
    transform()->SetLocalPosition(transform()->localPosition() + away);
    // The target is the stored position, not the one before the jump, so repeated events do not
    // drift.
    engine::Tweens::MoveLocal(transform(), {_DefaultPos, 0.0f}, _AppearSec).SetDelay(_AppearDelay);
}

}  // namespace App::Action
