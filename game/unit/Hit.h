#pragma once
#include <vector>

#include "engine/core/BlockPool.h"
#include "game/numbers/CustomInteger.h"
#include "game/tables/DamageParameter.h"

namespace App {

// What one shot did to a unit's vitality.
struct HitOutcome {
    bool Counted = false;  // false: the unit was already dead, or this shot had hit it before
    bool Killed = false;   // the hit took the last of the vitality
    CustomInteger Dealt{0};
};

// The shot ids a unit has been hit by, sorted. In block-pool memory: a list that grows past its
// room mid-play takes a pooled block, not a heap one.
using HitIdList = std::vector<int, engine::BlockPoolAllocator<int>>;

// The hit rule every unit of the enemy side shares: one hit per shot id, and the hit takes `cost`
// from `vitality` (never more than is left, never less than nothing). `hitIds` is kept sorted.
HitOutcome TakeHit(CustomInteger& vitality, HitIdList& hitIds, const DamageParameter& param, const CustomInteger& cost);

}  // namespace App
