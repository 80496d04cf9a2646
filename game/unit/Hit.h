#pragma once
#include <vector>

#include "game/numbers/CustomInteger.h"
#include "game/tables/DamageParameter.h"

namespace App {

// What one shot did to a unit's vitality.
struct HitOutcome {
    bool Counted = false;  // false: the unit was already dead, or this shot had hit it before
    bool Killed = false;   // the hit took the last of the vitality
    CustomInteger Dealt{0};
};

// The hit rule every unit of the enemy side shares: one hit per shot id, and the hit takes `cost`
// from `vitality` (never more than is left, never less than nothing). `hitIds` is kept sorted.
HitOutcome TakeHit(CustomInteger& vitality, std::vector<int>& hitIds, const DamageParameter& param, const CustomInteger& cost);

}  // namespace App
