#pragma once
#include "game/action/ActionData.h"
#include "game/action/move/ActionBase.h"

namespace App::Action {

// Laps around ellipses anchored at the start point; may be switched away from only between laps.
class ActionCircle : public ActionBase {
public:
    // Point on entry `c` at phase `theta` degrees, relative to its centre.
    static engine::Vec3 PointOn(const CircleData& c, float theta);

    int _Index = 0;
    bool _CanChangeAction = true;

protected:
    bool IsChangeAction() override { return _CanChangeAction; }
    void StartAction(ActionDataBase* data) override;

private:
    void SetIndex(const ActionCircleData& d, bool init);
    void Step();

    // The running lap: its record (held, so a new SetData does not pull it away), the entry, where
    // it started, its centre, and the parent it rides with.
    std::shared_ptr<ActionCircleData> _Run;
    CircleData _Lap;
    engine::Vec3 _Start{};
    engine::Vec3 _Centre{};
    float _Timer = 0.0f;
    ActionSpeed _Speed;
    engine::Ref<engine::Transform> _Parent;
    engine::Vec3 _Parent0{};
    static engine::Vec3 GetBasePos(const ActionCircleData& d, const CircleData& c, engine::Vec3 from);
};

}  // namespace App::Action
