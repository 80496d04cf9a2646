/*
 * Adds the movement to its own object and sets its data before starting it.
 */
#include "game/action/GeneratorAction.h"

#include "engine/core/GameObject.h"

namespace App::Action {

void GeneratorAction::OrderAction() {
    auto data = GetActionData();
    if (IAction* a = AddComponent(gameObject())) {
        a->SetData(data);
        a->StartAction();
    }
}

}  // namespace App::Action
