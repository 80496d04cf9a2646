/*
 * Turns an enemy's vitality into boss reports. StartAction runs the subclass hook, installs a
 * watch in _Update and registers with the game controller. The watch reports each change of the
 * rate and calls Kill at zero, and FinishAction catches a death the watch missed before it
 * unregisters. _IsKilled and _IsRegistered keep the kill and the unregistering to one run per
 * start.
 */
#include "game/background/CameraShake.h"
#include "game/enemy/ActionBoss.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "game/action/ActionRandom.h"
#include "game/unit/EnemyProvider.h"
#include "game/flow/GameController.h"
#include "game/pool/EffectManager.h"
#include "game/sound/SoundManager.h"

namespace App {

namespace {
// A direct child named "Body" wins over a deeper one; after that the search is depth first, and
// without a match the result is t itself.
engine::Transform* BodyOf(engine::Transform* t) {
    for (auto* c : t->children())
        if (c->gameObject()->name() == "Body") return c;
    std::vector<engine::Transform*> stack(t->children().rbegin(), t->children().rend());
    while (!stack.empty()) {
        auto* c = stack.back();
        stack.pop_back();
        if (c->gameObject()->name() == "Body") return c;
        // Pushed in reverse, so the first child is popped first.
        for (auto it = c->children().rbegin(); it != c->children().rend(); ++it) stack.push_back(*it);
    }
    return t;
}
}  // namespace

EnemyProvider* ActionBoss::Provider() { return GetComponent<EnemyProvider>(); }

void ActionBoss::StartAction() {
    StartActionEx();
    EnemyProvider* prov = Provider();
    _IsKilled = false;
    _BossId = prov ? prov->Id() : 0;
    // Held by pointer, because the closure's own captures are const and it has to store the last
    // reported rate.
    auto old = std::make_shared<float>(prov ? prov->VitalityRate() : 1.0f);
    _Update = [this, old] {
        EnemyProvider* p = Provider();
        if (!p) return;
        const float rate = p->VitalityRate();
        if (rate == *old) return;
        *old = rate;
        if (auto* gc = GameController::Instance()) gc->SetBossVitalityRate(_BossId, rate, true);
        // Comes after the report, so the controller has the zero rate before the kill events go
        // out.
        if (rate <= 0.0f) Kill();
    };
    auto* gc = GameController::Instance();
    if (!gc) return;
    gc->SetBossVitalityRate(_BossId, 1.0f, true);
    _IsRegistered = true;
    gc->SendEvent(GameEvent::BossAppear);
    if (auto* sound = SoundManager::Instance()) sound->PlaySe(SoundManager::Se::BossAppear);
    // A lowest score that is already set is kept.
    if (!gc->LowestScore() && prov) gc->SetLowestScore(prov->Score());
}

void ActionBoss::Kill() {
    // Both the watch and FinishAction can get here; the flag lets one of them through.
    if (_IsKilled) return;
    _IsKilled = true;
    SetNothing();
    KillEffect();
    KillBoss();
}

void ActionBoss::KillEffect() {
    const engine::Vec3 at = BodyOf(transform())->position();
    for (int k = 0; k < 10; ++k) {
        // An index of 0 gives an offset of -2.0 and an index of 7 gives 1.5, in steps of half a
        // unit.
        const int i = Action::RandomIndex(8) - 4, j = Action::RandomIndex(8) - 4;
        EffectManager::Activate(EffectType::Kill, at + engine::Vec3{i * 0.5f, j * 0.5f, 0.0f}, nullptr);
    }
    if (auto* sound = SoundManager::Instance()) {
        sound->PlaySe(SoundManager::Se::EnemyDie);
        sound->PlaySe(SoundManager::Se::BossDie);
    }
    CameraShake::ShakeMain(0.16f, 0.55f);
}

void ActionBoss::FinishAction() {
    // A boss killed in a frame whose end removes it before its watch ran still counts as killed.
    if (!_IsKilled && _IsRegistered)
        if (EnemyProvider* p = Provider(); p && p->IsDead()) {
            // The watch has not reported this death, so the zero rate is sent here first.
            if (auto* gc = GameController::Instance()) gc->SetBossVitalityRate(_BossId, 0.0f, true);
            Kill();
        }
    FinishActionEx();
    SetNothing();
    if (!_IsRegistered) return;
    _IsRegistered = false;
    // The disappear event goes out only if the controller answers this call with true.
    if (auto* gc = GameController::Instance())
        if (gc->SetBossVitalityRate(_BossId, 0.0f, false)) gc->SendEvent(GameEvent::BossDissapear);
}

}  // namespace App
