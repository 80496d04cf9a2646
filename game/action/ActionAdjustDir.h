#pragma once
#include "game/base/ActionBase.h"
#include "game/action/IAction.h"

namespace App::Action {

// Turns the object to face the way it moves (sprite +y along the motion).
class ActionAdjustDir : public Utility::ActionBase, public IActionEnemy {
public:
    void StartAction() override;
    void FinishAction() override;
    bool IsBack() const { return _IsBack; }
    void SetIsBack(bool v) { _IsBack = v; }

private:
    bool _IsBack = false;
};

}  // namespace App::Action
