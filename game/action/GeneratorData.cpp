/*
 * Works out where spawned enemies go and which way they head. The GetPos methods return an offset
 * that the generator adds to its own position. Shot turns each radial entry into a fan of
 * directions and passes them to a callback, at once or through a waiting routine, with _DelayCount
 * tracking the routines still waiting.
 */
#include "game/action/GeneratorData.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/task/Routine.h"
#include "game/base/ActionBase.h"
#include "game/action/ActionRandom.h"

namespace App::Action {

CircleData::CircleData(const GeneratorCircleData& g)
    : Angle(g.Angle), Size(g.Size), Range(g.Range), StartPos(g.StartPos), Speed(g.Speed), IsReverse(g.IsReverse) {}

engine::Vec3 GeneratorCircleData::GetPos(ActionType actionType) {
    if (actionType == ActionType::Circle) return {};
    float th = StartPos * 360.0f * engine::kDeg2Rad;
    // Range narrows the circle along x: Size 2, Range 60 and StartPos 0 give x = 1 before the turn
    // by Angle.
    float rx = std::cos(Range * engine::kDeg2Rad) * Size;
    return RotateZ(Angle, {rx * std::cos(th), Size * std::sin(th), 0.0f});
}

engine::Vec3 GeneratorZoneData::GetPos(ActionType) {
    // The zone begins at x = 0 and is centred on y: Size (4, 2) spans 0 to 4 and -1 to 1.
    return RotateZ(Angle, {RandomRange(0.0f, Size.x), RandomRange(-Size.y / 2.0f, Size.y / 2.0f), 0.0f});
}

namespace {
// One delayed shot. What it needs rides in the routine's own frame (block-pool memory), not in a
// closure big enough to spill out of its std::function.
engine::Routine DelayedShot(float sec, GeneratorRadialData* data, GeneratorRadialData::ShotFn shot, engine::Vec2 dir,
                            RadialData entry) {
    co_await engine::WaitForSeconds(sec);
    --data->_DelayCount;
    shot(dir, entry);
}
}  // namespace

float GeneratorRadialData::GetDelay(const RadialData& e, int i) {
    if (e.IsRandomDelay) return e.StartDelay + RandomRange(e.Delay, e.DelayRandomEnd);
    // With StartDelay 1 and Delay 0.5, the shot at index 2 waits 2 seconds.
    return e.StartDelay + e.Delay * float(i);
}

void GeneratorRadialData::Shot(Utility::ActionBase* owner, const RadialList& list, ShotFn shot) {
    if (!owner || !shot) return;
    const float ownerRot = owner->transform()->rotationZ();
    for (const RadialData& e : list) {
        const int n = e.OneShotNum;
        if (n <= 0) continue;
        const float rot = ownerRot + e.Angle;
        const float sgn = e.IsReverse ? -1.0f : 1.0f;
        const float R = e.Range * engine::kDeg2Rad;
        const float m = -R / 2.0f * sgn;
        const bool delayed = e.StartDelay > 0.0f || e.Delay > 0.0f || e.IsRandomDelay;
        for (int i = 0; i < n; ++i) {
            float a;
            if (e.ShotInterval == RadialData::ShotIntervalType::Evenly) {
                // A partial arc has shots on both edges: 3 shots over 90 degrees sit at -45, 0 and
                // 45. On a full circle the edges coincide, so 4 shots stand 90 degrees apart.
                int k = e.Range != 360.0f ? n - 1 : n;
                float step = sgn * R / float(std::max(k, 1));
                a = m + step * float(i);
            } else {
                float step = sgn * R / float(n >= 2 ? n : 1);
                // Each shot gets a random angle within its own slice of the arc; a reversed entry
                // steps downwards, so the bounds may need swapping.
                float lo = m + step * float(i), hi = m + step * float(i + 1);
                a = lo <= hi ? RandomRange(lo, hi) : RandomRange(hi, lo);
            }
            engine::Vec3 d = RotateZ(rot, {std::sin(a), std::cos(a), 0.0f});
            engine::Vec2 dir{d.x, d.y};
            if (delayed) {
                ++_DelayCount;
                owner->StartRoutine(DelayedShot(GetDelay(e, i), this, shot, dir, e));
            } else {
                shot(dir, e);
            }
        }
    }
}

}  // namespace App::Action
