/*
 * Turns an action type into the two halves of a movement: GetActionData picks the data record and
 * AddComponent creates the matching component, which the caller joins with SetData. Both switches
 * must cover a type for it to work.
 */
#include "game/action/ActionGenerator.h"

#include "engine/core/GameObject.h"
#include "game/action/move/ActionCircle.h"
#include "game/action/move/ActionCurve.h"
#include "game/action/move/ActionIdol.h"
#include "game/action/move/ActionLine.h"
#include "game/action/move/ActionLinePingPong.h"
#include "game/action/move/ActionSpiral.h"
#include "game/action/move/ActionZigZag.h"
#include "game/action/move/ActionZone.h"

namespace App::Action {

std::shared_ptr<ActionDataBase> ActionGenerator::GetActionData() {
    std::shared_ptr<ActionDataBase> data;
    switch (_ActionType) {
        case ActionType::Line: data = _ActionLineData; break;
        case ActionType::PingPong: data = _ActionPingPongData; break;
        case ActionType::ZigZag: data = _ActionZigZagData; break;
        // Circle hands out a clone, while the other authored types hand out the generator's own
        // record, so a change made through that pointer is seen by its other holders.
        case ActionType::Circle: data = _ActionCircleData->Clone(); break;
        case ActionType::Spiral: data = _ActionSpiralData; break;
        case ActionType::Zone:
            // The position is stored at the moment of the request. The Zone and Circle records
            // must not be null, as they are used before the fallback below.
            _ActionZoneData->SetGeneratorPos(transform()->position());
            data = _ActionZoneData;
            break;
        case ActionType::Curve: data = _ActionCurveData; break;
        default: data = engine::MakePooled<ActionDefaultData>(); break;
    }
    if (!data) data = engine::MakePooled<ActionDefaultData>();
    // The condition record is shared, not copied.
    data->ActionConditionData = _ActionConditionData;
    return data;
}

IAction* ActionGenerator::AddComponent(engine::GameObject* go) const { return AddComponent(go, _ActionType); }

IAction* ActionGenerator::AddComponent(engine::GameObject* go, ActionType type) {
    if (!go) return nullptr;
    switch (type) {
        case ActionType::Idol: return go->AddComponent<ActionIdol>();
        case ActionType::Line: return go->AddComponent<ActionLine>();
        case ActionType::PingPong: return go->AddComponent<ActionLinePingPong>();
        case ActionType::ZigZag: return go->AddComponent<ActionZigZag>();
        case ActionType::Circle: return go->AddComponent<ActionCircle>();
        case ActionType::Spiral: return go->AddComponent<ActionSpiral>();
        case ActionType::Zone: return go->AddComponent<ActionZone>();
        case ActionType::Curve: return go->AddComponent<ActionCurve>();
    }
    // Reached only by a value outside the enum.
    return nullptr;
}

}  // namespace App::Action
