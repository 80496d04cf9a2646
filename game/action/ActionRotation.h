#pragma once
#include "engine/core/GameObject.h"
#include "game/base/ActionBase.h"
#include "game/action/IAction.h"

namespace App::Action {

// Spins the "Body" child at a constant rate from a random start angle.
class ActionRotation : public Utility::ActionBase, public IActionEnemy {
public:
    void Awake() override;
    void StartAction() override;
    void FinishAction() override;

    float _Speed = 0.0f;

private:
    engine::Ref<engine::GameObject> _Body;
};

}  // namespace App::Action
