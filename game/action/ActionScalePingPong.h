#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/action/IAction.h"

namespace App::Action {

// Breathes the scale of the direct child "Body" (else the object itself) between its own scale and
// `_MaxSize`, back and forth without end, after a random start delay.
class ActionScalePingPong : public engine::Component, public IActionEnemy {
public:
    void Awake() override;
    void StartAction() override;
    void FinishAction() override;

    float _MaxSize = 1.1f;
    float _Sec = 0.2f;
    float _DelayMin = 0.0f, _DelayMax = 0.0f;
    engine::Ref<engine::GameObject> _Body;
    engine::Vec3 _DefaultScale{1.0f, 1.0f, 1.0f};
};

}  // namespace App::Action
