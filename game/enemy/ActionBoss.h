#pragma once
#include "game/base/ActionBase.h"
#include "game/action/IAction.h"

namespace App {

class EnemyProvider;

// Reports its enemy to the game controller as a boss: registers its vitality fraction (which
// drives the boss gauge and the action director's switches), plays the kill effect and raises the
// boss events. A plain boss does not end the stage.
class ActionBoss : public Utility::ActionBase, public Action::IActionEnemy {
public:
    void StartAction() override;
    void FinishAction() override;

protected:
    virtual void StartActionEx() {}
    virtual void KillBoss() {}
    virtual void FinishActionEx() {}

    EnemyProvider* Provider();
    // Ten kill bursts scattered over the boss's "Body", then the death sounds.
    void KillEffect();

private:
    void Kill();
    int _BossId = 0;
    bool _IsKilled = false;
    bool _IsRegistered = false;
};

}  // namespace App
