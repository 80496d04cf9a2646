#pragma once
#include "game/action/ActionData.h"
#include "game/action/move/ActionBase.h"

namespace App::Action {

// Outward spiral: the radius grows linearly, the turn rate falls as 2 / r beyond r = 2.
class ActionSpiral : public ActionBase {
protected:
    void StartAction(ActionDataBase* data) override;
};

}  // namespace App::Action
