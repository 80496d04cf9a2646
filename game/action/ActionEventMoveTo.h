#pragma once
#include "engine/core/Math.h"
#include "game/action/ActionEventBase.h"

namespace App::Action {

// After `_Delay`, slides by `_Offset` (in the object's local rotation) from where it is at the
// event, over `_Sec`; every event moves it once more.
class ActionEventMoveTo : public ActionEventBase {
public:
    void Awake() override;

    engine::Vec2 _Offset{};
    float _Sec = 0.3f;
    float _Delay = 0.0f;
    engine::Vec3 _DefaultLocalPos{};

protected:
    void ActionStart() override;
    void OnEvent() override;
};

}  // namespace App::Action
