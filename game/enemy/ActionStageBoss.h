#pragma once
#include "game/enemy/ActionBoss.h"

namespace App {

// The boss whose kill clears the stage.
class ActionStageBoss : public ActionBoss {
protected:
    void StartActionEx() override;
    void KillBoss() override;
    void FinishActionEx() override;
};

}  // namespace App
