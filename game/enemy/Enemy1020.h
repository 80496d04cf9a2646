#pragma once
#include "engine/core/Math.h"
#include "game/base/ActionBase.h"
#include "game/action/IAction.h"

namespace App {

// A swinging boss part: rocks between two angles about its authored one, and once the boss's
// vitality fraction falls to `_VitalityRate` moves aside by `_Offset` (once per activation).
class Enemy1020 : public Utility::ActionBase, public Action::IActionEnemy {
public:
    void Awake() override;
    void StartAction() override;
    void FinishAction() override;

    engine::Vec3 _Offset{};
    float _MoveSec = 0.5f;
    float _VitalityRate = 0.0f;
    float _RotationAngleSec = 0.0f;
    float _RotationAngleMin = 0.0f, _RotationAngleMax = 0.0f;
    engine::Vec3 _DefaultPos{};
    float _DefaultRotZ = 0.0f;
    bool _IsPhaseChange = false;
};

}  // namespace App
