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
    void Step();
    bool _IsBack = false;
    // Where the object was last frame.
    engine::Vec3 _Old{};
};

}  // namespace App::Action
