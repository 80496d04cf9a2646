#pragma once
#include "game/action/ActionData.h"
#include "game/action/move/ActionBase.h"

namespace App::Action {

// Straight segments one after another; only the first is turned by the object's rotation.
class ActionZigZag : public ActionBase {
protected:
    void StartAction(ActionDataBase* data) override;
};

}  // namespace App::Action
