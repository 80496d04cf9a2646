#pragma once
#include "game/base/ActionBase.h"
#include "game/action/IAction.h"

namespace App::Action {

// Base of the orders a generate director starts (generators, shooters).
class ActionOrder : public Utility::ActionBase, public IActionOrder {
public:
    void OrderAction() override { StartAction(); }
    void DoneAction() override { Done(); }
    bool IsDone() override { return _IsFinishedActionOrder; }
    StartType GetStartType() override { return _StartType; }
    float GetStartDelay() override { return _StartDelay; }

    StartType _StartType = StartType::Immediately;
    float _StartDelay = 0.0f;

protected:
    virtual void StartAction() = 0;
    // The job is complete: stop the per-frame step and every pending timed step.
    void Done() {
        SetNothing();
        StopAllRoutines();
        _IsFinishedActionOrder = true;
    }

    bool _IsFinishedActionOrder = false;
};

}  // namespace App::Action
