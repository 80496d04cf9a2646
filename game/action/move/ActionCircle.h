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
    static engine::Vec3 GetBasePos(const ActionCircleData& d, const CircleData& c, engine::Vec3 from);
};

}  // namespace App::Action
