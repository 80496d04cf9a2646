#pragma once
#include "game/action/ActionData.h"
#include "game/action/move/ActionBase.h"

namespace App::Action {

// A heading that bends a quarter turn at most, left (or right when reversed).
class ActionCurve : public ActionBase {
protected:
    void StartAction(ActionDataBase* data) override;
};

}  // namespace App::Action
