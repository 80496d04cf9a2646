#pragma once
#include <memory>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "game/action/ActionData.h"
#include "game/action/IAction.h"

namespace App::Action {

// The movement template of a generator, a group or an enemy part.
class ActionGenerator : public engine::Component {
public:
    bool IsBehaviour() const override { return false; }

    ActionType ActionValue() const { return _ActionType; }
    // The record for the action type, with the start condition set.
    std::shared_ptr<ActionDataBase> GetActionData();
    // Adds the movement component for the action type to `go` (null for an unknown type).
    IAction* AddComponent(engine::GameObject* go) const;
    static IAction* AddComponent(engine::GameObject* go, ActionType type);

    ActionType _ActionType = ActionType::Idol;
    std::shared_ptr<ActionLineData> _ActionLineData = engine::MakePooled<ActionLineData>();
    std::shared_ptr<ActionLinePingPongData> _ActionPingPongData = engine::MakePooled<ActionLinePingPongData>();
    std::shared_ptr<ActionZigZagData> _ActionZigZagData = engine::MakePooled<ActionZigZagData>();
    std::shared_ptr<ActionCircleData> _ActionCircleData = engine::MakePooled<ActionCircleData>();
    std::shared_ptr<ActionSpiralData> _ActionSpiralData = engine::MakePooled<ActionSpiralData>();
    std::shared_ptr<ActionZoneData> _ActionZoneData = engine::MakePooled<ActionZoneData>();
    std::shared_ptr<ActionCurveData> _ActionCurveData = engine::MakePooled<ActionCurveData>();
    std::shared_ptr<ActionConditionData> _ActionConditionData = engine::MakePooled<ActionConditionData>();
};

// Marker: a shooter template meant for the group itself, not for its carrying points.
class GroupAction : public engine::Component {
public:
    bool IsBehaviour() const override { return false; }
};

}  // namespace App::Action
