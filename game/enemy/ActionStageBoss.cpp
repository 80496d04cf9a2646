/*
 * Marks the stage around a boss fight: sends StageBoss at the start and StageClear on the kill,
 * and logs the full vitality at both ends.
 */
#include "game/enemy/ActionStageBoss.h"

#include "game/base/Utility.h"
#include "game/unit/EnemyProvider.h"
#include "game/flow/GameController.h"

namespace App {

namespace {
std::string MaxHp(EnemyProvider* prov) { return prov ? prov->VitalityMax().ToString() : std::string("0"); }
}  // namespace

// The base calls this before it sends BossAppear, so StageBoss goes out first.
void ActionStageBoss::StartActionEx() {
    if (auto* gc = GameController::Instance()) gc->SendEvent(GameEvent::StageBoss);
    Utility::Log("boss start maxhp : " + MaxHp(Provider()));
}

void ActionStageBoss::KillBoss() {
    if (auto* gc = GameController::Instance()) gc->SendEvent(GameEvent::StageClear);
}

void ActionStageBoss::FinishActionEx() { Utility::Log("boss end maxhp : " + MaxHp(Provider())); }

}  // namespace App
