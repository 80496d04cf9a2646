#include "game/weapon/UnitWeaponSp1.h"

#include "engine/core/GameObject.h"

namespace App {

void UnitWeaponSp1::Shot(std::function<void()> cbFinished) {
    auto* go = _Pooleres->Get(false);
    if (!go) {
        cbFinished();
        return;
    }
    Deliver(go, MakeSpShellParameter({0.f, 1.f, 0.f}));
    // The template's local position places the shell relative to the craft.
    go->transform()->SetParent(transform(), false);
    ActivateShell(go, std::move(cbFinished));
}

}  // namespace App
