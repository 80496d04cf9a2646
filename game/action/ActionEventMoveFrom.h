#pragma once
#include "engine/core/Math.h"
#include "game/action/ActionEventBase.h"

namespace App::Action {

// Jumps away by `_Offset` (in the object's local rotation), then after `_AppearDelay` slides back
// to where it was authored over `_AppearSec`.
class ActionEventMoveFrom : public ActionEventBase {
public:
    void Awake() override;

    engine::Vec2 _Offset{};
    float _AppearSec = 0.3f;
    float _AppearDelay = 1.0f;
    engine::Vec2 _DefaultPos{};

protected:
    void ActionStart() override;
    void OnEvent() override;
};

}  // namespace App::Action
