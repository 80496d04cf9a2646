#pragma once
#include "game/action/ActionGenerator.h"

namespace App::Action {

// Moves the generator object itself, as an order started at once.
class GeneratorAction : public ActionGenerator, public IActionOrder {
public:
    void OrderAction() override;
    void DoneAction() override {}
    bool IsDone() override { return false; }
    StartType GetStartType() override { return StartType::Immediately; }
    float GetStartDelay() override { return 0.0f; }
};

}  // namespace App::Action
