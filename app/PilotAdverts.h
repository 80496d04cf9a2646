#pragma once
#include "app/PilotHands.h"

namespace ov {

// The pilot's habits with adverts: it watches the game-over video now and then (closing it once
// the count-down says the reward is earned), takes the present when it is offered, and closes
// interstitials as soon as they let it.
class PilotAdverts {
public:
    // Every how many game-over screens the video is watched.
    static constexpr int VideoEvery = 2;

    // Plans a tap; true when it did (the pilot then waits a moment).
    bool Think(PilotHands& hands, int frame);

private:
    bool FullScreenAdvert(PilotHands& hands, int frame);

    int gameOvers_ = 0;
    bool gameOverSeen_ = false;
    bool watchVideo_ = false;
    int presentSeen_ = 0;
};

}  // namespace ov
