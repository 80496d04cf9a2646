#pragma once
#include "game/base/ActionBase.h"
#include "game/action/IAction.h"

namespace App {

// A rocking boss part: eases back and forth between two angles after a delay.
class Enemy0130 : public Utility::ActionBase, public Action::IActionEnemy {
public:
    void StartAction() override;
    void FinishAction() override;

    float _Delay = 0.0f;
    float _RotationAngleSec = 1.0f;
    float _RotationAngleMin = 0.0f, _RotationAngleMax = 0.0f;
};

}  // namespace App
