#pragma once
#include "game/action/ActionData.h"
#include "game/action/move/ActionBase.h"

namespace App::Action {

// Wanders between random targets inside a rectangle in front of the generator.
class ActionZone : public ActionBase {
protected:
    void StartAction(ActionDataBase* data) override;
};

}  // namespace App::Action
