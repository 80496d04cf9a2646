/*
 * Holds the settings of each movement as plain records with defaults, which can be copied without
 * knowing their concrete type. Each action record derives from ActionDataOf with itself as T and
 * gets both clone methods from it. Clones come from the engine's pool, and the lists inside the
 * records use a block pool allocator too.
 */
#pragma once
// Data records of the movement actions.
#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"
#include "game/action/ActionDataBase.h"

namespace App::Action {

struct GeneratorCircleData;

// T must be the struct that derives from this, or the static_cast is invalid. A type derived
// further from such a T would be cut down to T when cloned, so each record needs its own
// ActionDataOf base.
template <class T>
struct ActionDataOf : ActionDataBase {
    // For callers that hold only the base pointer; Clone gives the same copy with its own type.
    std::shared_ptr<ActionDataBase> CloneBase() const override { return engine::MakePooled<T>(static_cast<const T&>(*this)); }
    std::shared_ptr<T> Clone() const { return engine::MakePooled<T>(static_cast<const T&>(*this)); }
};

struct ActionLineData : ActionDataOf<ActionLineData> {
    float Angle = 0.0f;
    ActionSpeedData Speed;
    bool IsRandom = false;
    float AngleRange = 0.0f;
};

struct ActionLinePingPongData : ActionDataOf<ActionLinePingPongData> {
    float Angle = 0.0f;
    // A plain number, unlike the ActionSpeedData of ActionLineData, so this record carries no
    // deceleration settings.
    float Speed = 10.0f;
    float MoveSec = 1.0f;
    int LoopCount = 0;
    bool IsRandom = false;
    float AngleRange = 0.0f;
    float StartPos = 0.0f;
};

struct ActionZigZagData : ActionDataOf<ActionZigZagData> {
    struct ZigZagData {
        float Angle = 0.0f;
        float Speed = 5.0f;
        float MoveSec = 1.0f;
    };
    int LoopCount = 1;
    // Held by value, so a clone gets its own steps and changing them leaves the source as it was.
    std::vector<ZigZagData, engine::BlockPoolAllocator<ZigZagData>> ZigZagList;
};

struct CircleData {
    // Declared because the constructor below would otherwise suppress it.
    CircleData() = default;
    explicit CircleData(const GeneratorCircleData& g);
    float Angle = 0.0f;
    float Size = 1.0f;
    float Range = 0.0f;
    float StartPos = 0.0f;
    ActionSpeedData Speed;
    bool IsReverse = false;
};

struct ActionCircleData : ActionDataOf<ActionCircleData> {
    enum class OrderType { Normal = 0, Reverse = 1, Random = 2 };
    std::vector<CircleData, engine::BlockPoolAllocator<CircleData>> CircleDataList;
    OrderType Order = OrderType::Normal;
    bool IsGeneratorCircle() const { return _IsGeneratorCircle; }
    void SetIsGeneratorCircle(bool v) { _IsGeneratorCircle = v; }

private:
    bool _IsGeneratorCircle = false;
};

struct ActionSpiralData : ActionDataOf<ActionSpiralData> {
    ActionSpeedData Speed;
    float SpeedRadius = 1.0f;
    float StartPos = 0.0f;
    bool IsReverse = false;
};

struct ActionZoneData : ActionDataOf<ActionZoneData> {
    float Angle = 0.0f;
    engine::Vec2 Size{1.0f, 1.0f};
    ActionSpeedData Speed;
    engine::Vec2 Offset{};
    engine::Vec3 GeneratorPos() const { return _GeneratorPos; }
    void SetGeneratorPos(engine::Vec3 p) { _GeneratorPos = p; }

private:
    // Stays at the origin until SetGeneratorPos is called; a clone takes over the current value.
    engine::Vec3 _GeneratorPos{};
};

struct ActionCurveData : ActionDataOf<ActionCurveData> {
    float Angle = 0.0f;
    float Rate = 1.0f;
    bool IsReverse = false;
    ActionSpeedData Speed;
};

}  // namespace App::Action
