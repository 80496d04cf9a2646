/*
 * Holds what the weapons share: the shell pool, the parameters written for each shot and the route
 * back to the pool. Setup builds the pool and adds the orbit's weapon action. A subclass then
 * takes a shell from the pool, makes or reuses its parameters, delivers them, and arranges its
 * return with ReturnToPoolWhenDone. The weapon parameters must be set before Setup, or no pool is
 * made.
 */
#include "game/weapon/UnitWeaponBase.h"

#include <cmath>

#include "engine/core/CastMemo.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/weapon/WeaponActionRotation.h"
#include "game/base/Tag.h"
#include "game/weapon/UnitShell.h"
#include "game/weapon/WeaponActionRotationPingPong.h"
#include "game/tables/IDeliveryShellParameter.h"
#include "game/pool/IPooler.h"
#include "game/sound/SoundManager.h"

namespace App {

void UnitWeaponBase::OnDestroy() {
    if (_Pooleres) _Pooleres->Destroy();
}

void UnitWeaponBase::OnPreview(int weaponNo) {
    if (!_WeaponParam || !_WeaponParam->Weapon()) return;
    // A negative number plays whatever weapon is fitted; otherwise the number must match this
    // weapon's own.
    if (weaponNo < 0 || weaponNo == _WeaponParam->Weapon()->No)
        if (_ActionPlay) _ActionPlay();
}

Vec3 UnitWeaponBase::BarrelDirection(float angleDegrees) {
    float a = angleDegrees * 3.14159265358979f / 180.0f;
    // Sine gives x and cosine gives y, so that 0 degrees is up: 0 gives (0, 1), 90 gives (1, 0)
    // and -90 gives (-1, 0).
    float x = std::sin(a), y = std::cos(a);
    float len = std::sqrt(x * x + y * y);
    if (len < 0.00001f) return {0.f, 0.f, 0.f};
    return {x / len, y / len, 0.f};
}

ShellParameterPtr UnitWeaponBase::MakeShellParameter(const BarrelData& barrel) const {
    auto p = std::make_shared<ShellParameter>();
    FillShellParameter(*p, barrel);
    return p;
}

// Needs _WeaponParam to be set; it is not checked here.
void UnitWeaponBase::FillShellParameter(ShellParameter& p, const BarrelData& barrel) const {
    p.SetDamage(_WeaponParam->Damage());
    p.SetDirection(BarrelDirection(barrel.Angle));
    p.SetParent(transform());
    if (p.Data() != _WeaponParam->Shell()) p.SetData(_WeaponParam->Shell());  // a pooled shell's are mostly the same
}

ShellParameterPtr UnitWeaponBase::ReuseShellParameter(engine::GameObject* shell, const BarrelData& barrel) const {
    // Only the shell's own components hold its orders, and it is back from the pool: rewrite them.
    auto* unit = shell->GetComponent<UnitShell>();
    // A shell without a UnitShell, or one not yet given parameters, gets a new object.
    if (!unit || !unit->ShellParam()) return MakeShellParameter(barrel);
    // Shells go out in runs: this one's pieces are asked for together, the next one's fields
    // one shot ahead.
    unit->Prefetch(true);
    if (auto* next = _Pooleres ? _Pooleres->Next() : nullptr)
        if (auto* u = next->GetComponent<UnitShell>()) u->Prefetch(false);
    // Rewrites the shared object in place, so every holder sees the new values. That is why the
    // shell must be back from its last flight first.
    FillShellParameter(*unit->ShellParam(), barrel);
    return unit->ShellParam();
}

engine::Transform* UnitWeaponBase::ShellContainer() {
    auto* go = engine::GameObject::FindWithTag(Tag::Pooler::Shell);
    return go ? go->transform() : nullptr;
}

void UnitWeaponBase::Deliver(engine::GameObject* shell, const ShellParameterPtr& param) {
    // By index over the components there now (a delivery may add more): no list per shot.
    const auto& comps = shell->components();
    // n fixes the count at the start, so receivers added during delivery are not visited; the
    // second bound covers a list that shrinks meanwhile.
    for (std::size_t i = 0, n = comps.size(); i < n && i < comps.size(); ++i)
        if (auto* d = engine::MemoCast<IDeliveryShellParameter>(comps[i].get()); d && !comps[i]->IsDestroyed())
            d->SetDelivaryShellParameter(param);
}

void UnitWeaponBase::ReturnToPoolWhenDone(engine::GameObject* shell) const {
    auto* unit = shell->GetComponent<Utility::IPooler>();
    // A shell of this weapon's pool comes back with the hand-back below, made on its first shot.
    if (!unit || unit->Reactivation()) return;
    // Weak, so that shells in flight do not keep the pool alive. The hand-back captures the pool
    // and the shell but not this weapon, which may be gone by then.
    std::weak_ptr<Utility::Pooler> pool = _Pooleres;
    engine::Ref<engine::GameObject> ref(shell);
    unit->Activation([pool, ref] {
        auto* g = ref.get();
        if (!g) return;
        if (auto p = pool.lock()) p->Free(g);
        else engine::Destroy(g);
        // Undoes the scale set for the shot, so the next use starts from 1.
        g->transform()->SetLocalScale({1.f, 1.f, 1.f});
    });
}

void UnitWeaponBase::PlayShotSe(bool beam) const {
    if (_ShotVoice < 0) return;
    if (auto* sound = SoundManager::Instance())
        sound->PlaySe(beam ? SoundManager::Se::Laser : SoundManager::ShotVoice(_ShotVoice));
}

void UnitWeaponBase::SetupPooler() {
    if (!_WeaponParam || !_WeaponParam->Weapon() || !_WeaponParam->Shell() || !_WeaponParam->Orbit()) return;
    // PoolNum counts shells per barrel: 5 with 3 barrels makes a pool of 15.
    int num = _WeaponParam->Shell()->PoolNum * int(_WeaponParam->Orbit()->Barrel.size());
    _Pooleres = std::make_shared<Utility::Pooler>(_WeaponParam->Weapon()->ShellTemplate, ShellContainer(), num);
}

void UnitWeaponBase::Setup() {
    SetupPooler();
    if (!_WeaponParam || !_WeaponParam->Orbit()) return;
    auto action = _WeaponParam->Orbit()->WeaponAction;
    engine::Component* added = nullptr;
    if (action == WeaponActionType::RotationPingPong)
        added = gameObject()->AddComponent<WeaponActionRotationPingPong>();
    else if (action == WeaponActionType::Rotation)
        added = gameObject()->AddComponent<WeaponActionRotation>();
    // The action was added only now, so it still lacks the parameters this weapon already holds.
    if (added)
        for (auto* d : GetComponents<IDeliveryWeaponParameter>()) d->SetDelivaryWeaponParameter(_WeaponParam);
}

}  // namespace App
