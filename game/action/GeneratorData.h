#pragma once
// Placement records of the generators.
#include <functional>
#include <vector>

#include "engine/core/BlockPool.h"
#include "game/action/ActionData.h"

namespace Utility {
class ActionBase;
}

namespace App::Action {

struct GeneratorPointData : ActionDataOf<GeneratorPointData> {};

struct GeneratorCircleData : ActionDataOf<GeneratorCircleData> {
    float Angle = 0.0f;
    float Size = 1.0f;
    float Range = 0.0f;
    float StartPos = 0.0f;
    ActionSpeedData Speed;
    bool IsReverse = false;
    engine::Vec3 GetPos(ActionType actionType) override;
};

struct GeneratorZoneData : ActionDataOf<GeneratorZoneData> {
    float Angle = 0.0f;
    engine::Vec2 Size{1.0f, 1.0f};
    engine::Vec3 GetPos(ActionType actionType) override;
};

// One entry of a radial volley.
struct RadialData {
    enum class ShotIntervalType { Evenly = 0, Random = 1 };
    float StartDelay = 0.0f;
    float Angle = 0.0f;
    float Range = 0.0f;
    ShotIntervalType ShotInterval = ShotIntervalType::Evenly;
    int OneShotNum = 1;
    float Speed = 1.0f;
    bool IsDeceleration = false;
    float MinimumSpeed = 0.0f;
    float DecelerationSpeedSec = 0.0f;
    bool IsRandomDelay = false;
    float Delay = 0.0f;
    float DelayRandomEnd = 0.0f;
    bool IsReverse = false;
};

// A radial pattern, in block-pool memory: the list read for each new copy of a shooter or a
// generator reuses the room of a dropped one.
using RadialList = std::vector<RadialData, engine::BlockPoolAllocator<RadialData>>;

struct GeneratorRadialData : ActionDataOf<GeneratorRadialData> {
    using ShotFn = std::function<void(engine::Vec2 direction, const RadialData& entry)>;
    RadialList ListRadial;
    int _DelayCount = 0;

    // Fires one volley of ListRadial; delayed shots wait on `owner`'s timers.
    void Shot(Utility::ActionBase* owner, ShotFn shot) { Shot(owner, ListRadial, std::move(shot)); }
    // The same over `list` (read during the call only).
    void Shot(Utility::ActionBase* owner, const RadialList& list, ShotFn shot);
    bool IsFinish() const { return _DelayCount <= 0; }
    static float GetDelay(const RadialData& e, int i);
};

}  // namespace App::Action
