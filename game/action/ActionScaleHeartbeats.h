#pragma once
#include "engine/core/GameObject.h"
#include "game/base/ActionBase.h"
#include "game/action/IAction.h"

namespace App::Action {

// Pulses "Body"'s scale: every `_Interval` seconds it swells to `_MaxSize` (absolute) and returns.
class ActionScaleHeartbeats : public Utility::ActionBase, public IActionEnemy {
public:
    void Awake() override;
    void StartAction() override;
    void FinishAction() override;

    float _MaxSize = 1.1f;
    float _ScaleUpSec = 0.1f;
    float _ScaleDownSec = 0.2f;
    float _Interval = 0.2f;
    engine::Ref<engine::GameObject> _Body;
    engine::Vec3 _DefaultScale{1.0f, 1.0f, 1.0f};

private:
    void Beat();
};

}  // namespace App::Action
