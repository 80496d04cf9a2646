#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/data/DataWeaponOrbit.h"
#include "game/tables/WeaponParameter.h"

namespace App {

// Stretches or squeezes the barrel spacing of an orbit for shells of another width: the innermost
// barrel of each side stays put, the others move away from it by AdjustScale.
class ShellAdjuster : public engine::Component {
public:
    struct AdjusterData {
        std::string OrbitName;
        engine::Vec2 AdjustScale{1.f, 1.f};
    };

    bool IsBehaviour() const override { return false; }

    // Places the shell for `barrel` of `weapon` fired from `weaponPos`.
    void SetPosition(engine::Vec3 weaponPos, const BarrelData& barrel, const WeaponParameter& weapon);
    // The world position SetPosition gives.
    engine::Vec3 GetPosition(engine::Vec3 weaponPos, const BarrelData& barrel, const WeaponParameter& weapon) const;

    std::vector<AdjusterData> _AdjusterData;
};

}  // namespace App
