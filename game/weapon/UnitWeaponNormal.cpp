/*
 * Fires volleys at the weapon's shot interval once play begins, until game over. Each volley walks
 * the orbit's barrels and fires them together or staggered, and createShell sends out one pooled
 * shell per barrel. Game events set isAtkSpecial, which makes Volley return before it plays a
 * sound or fires.
 */
#include "game/weapon/UnitWeaponNormal.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/flow/GameController.h"
#include "game/weapon/ShellAdjuster.h"

namespace App {

void UnitWeaponNormal::Setup() {
    UnitWeaponBase::Setup();
    isAtkSpecial = false;
    if (auto* gc = GameController::Instance()) {
        gc->StreamEvent()
            .Subscribe([this](GameEvent e) {
                if (!gameObject()->activeInHierarchy()) return;
                if (e == GameEvent::SpecialAttack) isAtkSpecial = true;
                else if (e == GameEvent::SpecialAttackFinished) isAtkSpecial = false;
            })
            .AddTo(this);
    }
    _ActionPlay = [this] {
        if (!_WeaponParam || !_WeaponParam->Weapon()) return;
        IntervalAction(_WeaponParam->Weapon()->IntervalShot, [this] { Volley(); }, true);
    };
    _ActionGameOver = [this] { SetNothing(); };
}

void UnitWeaponNormal::Volley() {
    if (isAtkSpecial || !_WeaponParam || !_WeaponParam->Orbit() || !_WeaponParam->Shell()) return;
    const auto& orbit = *_WeaponParam->Orbit();
    PlayShotSe();
    auto keep = _WeaponParam;  // the barrels stay valid while delayed shots are pending
    for (std::size_t i = 0; i < orbit.Barrel.size(); ++i) {
        const BarrelData& barrel = orbit.Barrel[i];
        // With Speed 0.1 and the Delay action, barrels 0, 1 and 2 fire after 0, 0.1 and 0.2
        // seconds. Under other actions the delay is ignored.
        float delay = orbit.Speed * float(i);
        if (orbit.WeaponAction == WeaponActionType::Delay && i > 0 && delay > 0.f)
            DelayAction(delay, [this, keep, &barrel] { createShell(barrel); });
        else
            createShell(barrel);
    }
}

void UnitWeaponNormal::createShell(const BarrelData& barrel) {
    if (!_Pooleres || !_WeaponParam) return;
    auto* go = _Pooleres->Get(false);
    // With no shell to be had, this barrel skips its shot.
    if (!go) return;
    // Parameters go in before the shell is placed and activated, since its actions read direction
    // and speed when they start.
    auto param = ReuseShellParameter(go, barrel);
    Deliver(go, param);
    float scale = _WeaponParam->Weapon()->Scale;
    auto wpos = transform()->position();
    // A shell with an adjuster gets its orbit's changed spacing; the other branch is the plain
    // scaled offset.
    if (auto* adj = go->GetComponent<ShellAdjuster>()) {
        adj->SetPosition(wpos, barrel, *_WeaponParam);
    } else {
        go->transform()->SetPosition({wpos.x + barrel.Offset.x * scale, wpos.y + barrel.Offset.y * scale, wpos.z});
    }
    ReturnToPoolWhenDone(go);
    go->transform()->SetLocalScale({scale, scale, scale});
}

}  // namespace App
