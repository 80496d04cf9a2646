#pragma once
#include "engine/core/Transform.h"
#include "game/base/ActionBase.h"
#include "game/action/IAction.h"

namespace App::Action {

// Chases a point (`_Parent` plus the offset the object had from it when it was created) at a fixed
// speed. The step is not clamped, so near the goal the object may overshoot by one step.
class ActionFollow : public Utility::ActionBase, public IActionEnemy {
public:
    void Start() override;
    void StartAction() override;
    void FinishAction() override;

    engine::Ref<engine::Transform> _Parent;
    float _Speed = 10.0f;
    engine::Vec3 _Offset{};

private:
    void TakeOffset();
    bool _HasOffset = false;
};

}  // namespace App::Action
