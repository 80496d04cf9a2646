#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace ov {

// What the pilot sees of one thing in the field: where it is on screen (reference pixels, y up)
// and something to know it again by in the next frame.
struct PilotSighting {
    const void* who = nullptr;
    engine::Vec2 at{};
};

// The pilot's eye for danger: estimates how enemy shells move from where it saw them last, and
// steers the craft to the nearest spot that stays clear of them and of enemy bodies for the
// next moment, keeping close to where it wants to aim.
class PilotDodge {
public:
    PilotDodge();
    // Where the craft at `me` should go this frame when it would like to be at `aim`.
    engine::Vec2 Steer(engine::Vec2 me, engine::Vec2 aim, const std::vector<PilotSighting>& shells,
                       const std::vector<PilotSighting>& enemies);
    // Forgets the motion it saw (a new play).
    void Reset() { last_.clear(); }

private:
    struct Track {
        engine::Vec2 at{};
        engine::Vec2 perFrame{};
    };
    struct Seen {
        const void* who;
        engine::Vec2 at;
    };
    float Danger(engine::Vec2 spot, const std::vector<Track>& shells, const std::vector<PilotSighting>& enemies) const;

    // Where each shell was last seen, by who (sorted); buffers kept from frame to frame.
    std::vector<Seen> last_, now_;
    std::vector<Track> tracks_;
    std::vector<engine::Vec2> spots_;
};

}  // namespace ov
