/*
 * Keeps the equipment of each slot and turns it into weapon objects under this transform. Equip
 * events change only _Equips; the objects follow when CreateWeapon next runs. For each complete
 * entry it mounts a template and hands over the slot's parameters, and slot 0 also gets its
 * special. DestroyWeapon takes down the weapons and then the shells, which live in a separate
 * container.
 */
#include "game/weapon/Weapon.h"

#include <cstdio>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/tables/IDeliveryWeaponParameter.h"
#include "game/weapon/UnitWeaponBase.h"

namespace App {

void Weapon::Start() {
    if (auto* gc = GameController::Instance())
        gc->StreamEquip().Subscribe([this](const EquipData& e) { SetEquip(e); }).AddTo(this);
}

void Weapon::OnDestroy() {
    _Weapons.clear();  // children of the craft: they go with it
}

// A replaced entry keeps its place, so weapons mount in the order in which their slots were first
// seen.
void Weapon::SetEquip(const EquipData& e) {
    for (auto& x : _Equips)
        if (x.Slot == e.Slot) {
            x = e;
            return;
        }
    _Equips.push_back(e);
}

// A missing shell record counts as Normal; both laser types share one template.
std::string Weapon::GetWeaponTemplate(const WeaponParameter& param) {
    auto t = param.Shell() ? param.Shell()->Type : ShellType::Normal;
    return t == ShellType::Laser || t == ShellType::BothSideLaser ? "Weapon/UnitWeaponLaser" : "Weapon/UnitWeaponNormal";
}

namespace {
engine::GameObject* Mount(const std::string& path, engine::Transform* parent, const std::string& name,
                          const WeaponParameterPtr& param, bool required) {
    if (!engine::Resources::Exists("templates", path)) {
        // The flag decides only whether a missing template is logged; the caller gets null either
        // way.
        if (required) std::fprintf(stderr, "Weapon: template \"%s\" not found; %s not mounted\n", path.c_str(), name.c_str());
        return nullptr;
    }
    auto* go = engine::Instantiate(path, parent);
    if (!go) return nullptr;
    go->SetName(name);
    if (auto* d = go->GetComponent<IDeliveryWeaponParameter>()) d->SetDelivaryWeaponParameter(param);
    return go;
}
}  // namespace

void Weapon::CreateWeapon() {
    // A second Init without a game over in between rebuilds rather than doubling the weapons.
    if (!_Weapons.empty()) DestroyWeapon();
    for (const auto& e : _Equips) {
        const auto& p = e.WeaponParameter;
        if (!p) continue;
        // An incomplete slot is skipped with a message and the others still mount. For slot 0 this
        // skips the special as well, since MountSpecial further down is not reached.
        if (!p->Weapon() || !p->Shell() || !p->Orbit()) {
            std::fprintf(stderr, "Weapon: slot %d: weapon records missing, not mounted\n", e.Slot);
            continue;
        }
        std::printf("slot:%d no: %d lv:%llu\n", e.Slot, p->Weapon()->No, static_cast<unsigned long long>(p->Lv()));
        std::fflush(stdout);
        if (auto* go = Mount(GetWeaponTemplate(*p), transform(), "Weapon" + std::to_string(p->Weapon()->No), p, true)) {
            if (auto* unit = go->GetComponent<UnitWeaponBase>(); unit && _IsVoiced) unit->SetShotVoice(e.Slot);
            _Weapons.push_back(go);
        }
        // Runs even when the normal weapon failed to mount.
        if (e.Slot == 0) MountSpecial(p);
    }
}

void Weapon::MountSpecial(const WeaponParameterPtr& p) {
    const auto& sp = p->Special();
    const bool hasTemplate = sp && !sp->WeaponTemplate.empty() && engine::Resources::Exists("templates", sp->WeaponTemplate);
    if (hasTemplate)
        if (auto* go = Mount(sp->WeaponTemplate, transform(), sp->Name, p, false)) {
            _Weapons.push_back(go);
            return;
        }
    // No special this play: the gauge stays empty, so the button never enables.
    if (auto* gc = GameController::Instance()) gc->SetWeaponGauge(0.f);
    // Static, so it outlives this object and a weapon number is logged once per process, not once
    // per play.
    static std::set<int> reported;
    if (!reported.insert(p->Weapon()->No).second) return;
    std::printf("Weapon: no: %d has no special weapon template (\"%s\"); no special\n", p->Weapon()->No,
                sp ? sp->WeaponTemplate.c_str() : "");
    std::fflush(stdout);
}

void Weapon::DestroyWeapon() {
    for (auto& w : _Weapons)
        if (auto* go = w.get(); go && !go->IsDestroyPending()) engine::Destroy(go);
    _Weapons.clear();
    if (auto* container = UnitWeaponBase::ShellContainer())
        for (auto* child : container->children())
            if (!child->gameObject()->IsDestroyPending()) engine::Destroy(child->gameObject());
}

}  // namespace App
