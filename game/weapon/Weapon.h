#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/flow/GameController.h"

namespace App {

// On the player's craft: keeps the latest equipment per slot and builds the weapon objects.
class Weapon : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

    const std::vector<EquipData>& Equips() const { return _Equips; }
    const std::vector<engine::Ref<engine::GameObject>>& Weapons() const { return _Weapons; }

    // Replaces the entry of the same slot, or appends a new slot.
    void SetEquip(const EquipData& e);
    // One weapon object per equipped slot, plus the main slot's special weapon.
    void CreateWeapon();
    // Destroys the weapon objects and every player shell.
    void DestroyWeapon();

    static std::string GetWeaponTemplate(const WeaponParameter& param);

private:
    // The main slot's special weapon; a weapon whose special has no template gets none (logged
    // once per weapon number).
    void MountSpecial(const WeaponParameterPtr& p);

public:

    // The craft's weapons sound their shots (one voice per slot); the preview's stay silent.
    bool _IsVoiced = false;
    std::vector<EquipData> _Equips;
    std::vector<engine::Ref<engine::GameObject>> _Weapons;
};

}  // namespace App
