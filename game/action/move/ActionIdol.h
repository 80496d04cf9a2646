/*
 * Starting this action installs no step and leaves any earlier _Update alone.
 */
#pragma once
#include "game/action/move/ActionBase.h"

namespace App::Action {

// Stands still.
class ActionIdol : public ActionBase {
protected:
    void StartAction(ActionDataBase*) override {}
};

}  // namespace App::Action
