#pragma once
#include "game/action/ActionData.h"
#include "game/action/move/ActionBase.h"

namespace App::Action {

// Back and forth along a stroke (triangle wave), optionally a number of times.
class ActionLinePingPong : public ActionBase {
protected:
    void StartAction(ActionDataBase* data) override;
};

}  // namespace App::Action
