#include "app/PilotDodge.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ov {

using engine::Vec2;

namespace {
constexpr float kShellReach = 62.f;   // craft body plus a shell, with room to spare
constexpr float kEnemyReach = 125.f;  // enemy bodies are larger
constexpr int kLookAhead[] = {0, 5, 10, 16, 24};  // frames
constexpr float kMaxStep = 260.f;     // how far a dodge may go in one decision
constexpr std::size_t kRoom = 1024;   // shells kept track of without growing

float Bump(float d, float reach) {
    const float r = d / reach;
    return r >= 1.6f ? 0.f : std::exp(-r * r * 2.f);
}
}  // namespace

float PilotDodge::Danger(Vec2 spot, const std::vector<Track>& shells, const std::vector<PilotSighting>& enemies) const {
    float danger = 0.f;
    for (const Track& s : shells)
        for (int k : kLookAhead) {
            const Vec2 q = s.at + s.perFrame * float(k);
            danger += Bump(Vec2::Distance(q, spot), kShellReach) * (k == 0 ? 1.5f : 1.f);
        }
    for (const PilotSighting& e : enemies) danger += 2.f * Bump(Vec2::Distance(e.at, spot), kEnemyReach);
    return danger;
}

// Room for a crowded field from the start: the buffers do not grow in the middle of a play.
PilotDodge::PilotDodge() {
    last_.reserve(kRoom);
    now_.reserve(kRoom);
    tracks_.reserve(kRoom);
    spots_.reserve(40);
}

Vec2 PilotDodge::Steer(Vec2 me, Vec2 aim, const std::vector<PilotSighting>& shells, const std::vector<PilotSighting>& enemies) {
    // Motion of every shell since the last look; new shells are taken as still.
    auto byWho = [](const Seen& a, const Seen& b) { return a.who < b.who; };
    auto& tracks = tracks_;
    tracks.clear();
    now_.clear();
    for (const PilotSighting& s : shells) {
        Track t{s.at, {}};
        auto it = std::lower_bound(last_.begin(), last_.end(), Seen{s.who, {}}, byWho);
        if (it != last_.end() && it->who == s.who) {
            const Vec2 v = s.at - it->at;
            if (v.Length() < 80.f) t.perFrame = v;  // a reused shell jumps: no motion then
        }
        now_.push_back({s.who, s.at});
        if (Vec2::Distance(s.at, me) < 700.f) tracks.push_back(t);
    }
    std::sort(now_.begin(), now_.end(), byWho);
    std::swap(last_, now_);

    // Candidates: staying, the aim, and rings around the craft.
    auto& spots = spots_;
    spots.assign({me, aim});
    for (float r : {70.f, 140.f, kMaxStep})
        for (int i = 0; i < 12; ++i) {
            const float a = float(i) * (2.f * engine::kPi / 12.f);
            spots.push_back(me + Vec2{std::cos(a) * r, std::sin(a) * r});
        }
    Vec2 best = aim;
    float bestCost = std::numeric_limits<float>::max();
    for (Vec2 s : spots) {
        s.x = std::clamp(s.x, 80.f, 1000.f);
        s.y = std::clamp(s.y, 200.f, 900.f);
        // The path there counts too: check the midpoint.
        const Vec2 mid = (s + me) * 0.5f;
        const float danger = Danger(s, tracks, enemies) + 0.5f * Danger(mid, tracks, enemies);
        const float cost = danger * 900.f + Vec2::Distance(s, aim) * 0.6f + Vec2::Distance(s, me) * 0.25f;
        if (cost < bestCost) {
            bestCost = cost;
            best = s;
        }
    }
    return best;
}

}  // namespace ov
