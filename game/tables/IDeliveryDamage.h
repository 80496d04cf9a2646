#pragma once

#include "game/numbers/CustomInteger.h"
#include "game/tables/DamageParameter.h"

namespace App {

// Takes a hit. Returns the damage left over: the offered damage minus what the target absorbed
// (at most its remaining vitality); a target that ignores the hit (already destroyed, or the
// HitID already seen) returns the offered damage unchanged.
class IDeliveryDamage {
public:
    virtual ~IDeliveryDamage() = default;
    virtual CustomInteger OnDamage(const DamageParameter& param) = 0;
};

}  // namespace App
