/*
 * Keeps a set of beams attached to the weapon and tracks them in _Shell. Play raises the set, a
 * special attack ends it, and the end of that attack raises it again if the weapon is still
 * playing. An empty _Shell is the signal that new beams may be made.
 */
#include "game/weapon/UnitWeaponLaser.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/flow/GameController.h"

namespace App {

void UnitWeaponLaser::Setup() {
    UnitWeaponBase::Setup();
    isPlayable = false;
    _ActionPlay = [this] {
        isPlayable = true;
        createShell();
    };
    if (auto* gc = GameController::Instance()) {
        gc->StreamEvent()
            .Subscribe([this](GameEvent e) {
                if (e == GameEvent::SpecialAttack) {
                    // Taken out of the member first, so ending a beam cannot disturb the list
                    // being walked.
                    auto shells = std::move(_Shell);
                    // A moved-from vector has no guaranteed content, and createShell relies on
                    // this one being empty.
                    _Shell.clear();
                    for (auto& s : shells)
                        if (auto* go = s.get())
                            if (auto* unit = go->GetComponent<Utility::IPooler>()) unit->Invalidation();
                } else if (e == GameEvent::SpecialAttackFinished && isPlayable) {
                    createShell();
                }
            })
            .AddTo(this);
    }
    _ActionGameOver = [this] {
        isPlayable = false;
        // Drops only the references; UnitShell has a game-over action of its own.
        _Shell.clear();
    };
}

void UnitWeaponLaser::createShell() {
    // With beams still listed, a repeated play adds no second set.
    if (!_Shell.empty() || !_Pooleres || !_WeaponParam || !_WeaponParam->Orbit()) return;
    float scale = _WeaponParam->Weapon()->Scale;
    PlayShotSe(true);
    for (const auto& barrel : _WeaponParam->Orbit()->Barrel) {
        auto* go = _Pooleres->Get(false);
        if (!go) continue;
        auto param = MakeShellParameter(barrel);
        // Parented before placing, because the position and scale below are local to the weapon.
        go->transform()->SetParent(transform(), false);
        Deliver(go, param);
        go->transform()->SetLocalPosition({barrel.Offset.x * scale, barrel.Offset.y * scale, 0.f});
        ReturnToPoolWhenDone(go);
        _Shell.push_back(go);
        go->transform()->SetLocalScale({scale, scale, scale});
    }
}

}  // namespace App
