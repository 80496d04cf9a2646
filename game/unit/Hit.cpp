#include "game/unit/Hit.h"

#include <algorithm>

namespace App {

HitOutcome TakeHit(CustomInteger& vitality, HitIdList& hitIds, const DamageParameter& param, const CustomInteger& cost) {
    HitOutcome out;
    if (vitality <= 0) return out;
    // Sorted, so a long-lived unit hit by thousands of shots looks its ids up quickly; ids come
    // mostly in rising order, so the insert lands near the end.
    const auto at = std::lower_bound(hitIds.begin(), hitIds.end(), param.HitID());
    if (at != hitIds.end() && *at == param.HitID()) return out;
    hitIds.insert(at, param.HitID());
    out.Counted = true;
    out.Dealt = CustomInteger::Min(vitality, cost);
    if (out.Dealt < 0) out.Dealt = CustomInteger(0);
    vitality = vitality - out.Dealt;
    if (vitality <= 0) {
        vitality = CustomInteger(0);
        out.Killed = true;
    }
    return out;
}

}  // namespace App
