#pragma once

#include "game/data/DataBase.h"
#include "game/numbers/CustomInteger.h"

namespace App {

// One hit: the damage offered, the hit's identity (a target accepts each id once) and the
// contact point for the hit mark.
class DamageParameter {
public:
    DamageParameter() = default;
    DamageParameter(CustomInteger damage, int hitId, Vec2 hitPos) : _Damage(std::move(damage)), _HitID(hitId), _HitPos(hitPos) {}

    const CustomInteger& Damage() const { return _Damage; }
    void SetDamage(const CustomInteger& v) { _Damage = v; }
    int HitID() const { return _HitID; }
    void SetHitID(int v) { _HitID = v; }
    const Vec2& HitPos() const { return _HitPos; }
    void SetHitPos(const Vec2& v) { _HitPos = v; }

private:
    CustomInteger _Damage;
    int _HitID = 0;
    Vec2 _HitPos;
};

}  // namespace App
