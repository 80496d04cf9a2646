#pragma once
#include <memory>

#include "engine/core/BlockPool.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace App::Action {

enum class ActionType { Idol = 0, Line = 1, PingPong = 2, ZigZag = 3, Circle = 4, Spiral = 5, Zone = 6, Curve = 7 };
// When an order starts.
enum class StartType { Immediately = 0, Time = 1 };
// Declared for authored data; no behaviour reads it.
enum class LoopType { Once = 0, PingPong = 1, Loop = 2 };

class ActionDefine {};

// When a movement action may run.
struct ActionConditionData {
    enum class StartType { Immediate = 0, VitalityRate = 1, Division = 2 };
    StartType Type = StartType::Immediate;
    float Value = 0.0f;
};

// Starting speed with an optional ease toward a minimum.
struct ActionSpeedData {
    float Speed = 10.0f;
    bool IsDeceleration = false;
    float MinimumSpeed = 0.0f;
    float DecelerationSpeedSec = 0.0f;
    float UntilDecelerationSec = 0.0f;
};

// Base of every movement and generator data record.
struct ActionDataBase {
    virtual ~ActionDataBase() = default;
    virtual engine::Vec3 GetPos(ActionType actionType);
    // Shallow copy (lists and nested records shared).
    virtual std::shared_ptr<ActionDataBase> CloneBase() const = 0;

    std::shared_ptr<App::Action::ActionConditionData> ActionConditionData;
    engine::Ref<engine::Transform> Parent;
};

struct ActionDefaultData : ActionDataBase {
    std::shared_ptr<ActionDataBase> CloneBase() const override { return engine::MakePooled<ActionDefaultData>(*this); }
};

// Current speed of a movement under its deceleration rule; `tau` grows after each frame's move.
struct ActionSpeed {
    float speed = 0.0f;
    float tau = 0.0f;
    void Init(const ActionSpeedData& s) {
        speed = s.Speed;
        tau = 0.0f;
    }
    void Step(const ActionSpeedData& s, float dt);
};

// Rotation about z by `degrees` applied to v.
engine::Vec3 RotateZ(float degrees, engine::Vec3 v);
// (cos a, sin a, 0) turned by `rotation` degrees.
engine::Vec3 Direction(float rotation, float angle);

}  // namespace App::Action
