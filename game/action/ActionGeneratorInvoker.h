#pragma once
#include <vector>

#include "game/base/ActionBase.h"
#include "game/action/IAction.h"

namespace App::Action {

// Gives the parts of an enemy their movement components and starts their enemy components.
class ActionGeneratorInvoker : public Utility::ActionBase, public IActionEnemy {
public:
    void StartAction() override;
    void FinishAction() override;

    std::vector<IActionEnemy*> _ListActionEnemy;

private:
    std::vector<engine::Ref<engine::Component>> _Refs;
};

}  // namespace App::Action
