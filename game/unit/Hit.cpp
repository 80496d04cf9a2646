#include "game/unit/Hit.h"

#include <algorithm>

namespace App {

HitOutcome TakeHit(CustomInteger& vitality, std::vector<int>& hitIds, const DamageParameter& param, const CustomInteger& cost) {
    HitOutcome out;
    if (vitality <= 0 || std::find(hitIds.begin(), hitIds.end(), param.HitID()) != hitIds.end()) return out;
    hitIds.push_back(param.HitID());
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
