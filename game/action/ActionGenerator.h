#pragma once
#include <memory>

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
    std::shared_ptr<ActionLineData> _ActionLineData = std::make_shared<ActionLineData>();
    std::shared_ptr<ActionLinePingPongData> _ActionPingPongData = std::make_shared<ActionLinePingPongData>();
    std::shared_ptr<ActionZigZagData> _ActionZigZagData = std::make_shared<ActionZigZagData>();
    std::shared_ptr<ActionCircleData> _ActionCircleData = std::make_shared<ActionCircleData>();
    std::shared_ptr<ActionSpiralData> _ActionSpiralData = std::make_shared<ActionSpiralData>();
    std::shared_ptr<ActionZoneData> _ActionZoneData = std::make_shared<ActionZoneData>();
    std::shared_ptr<ActionCurveData> _ActionCurveData = std::make_shared<ActionCurveData>();
    std::shared_ptr<ActionConditionData> _ActionConditionData = std::make_shared<ActionConditionData>();
};

// Marker: a shooter template meant for the group itself, not for its carrying points.
class GroupAction : public engine::Component {
public:
    bool IsBehaviour() const override { return false; }
};

}  // namespace App::Action
