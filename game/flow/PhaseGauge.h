#pragma once
#include <vector>

namespace App {

// Holder of the phase-gauge record (the HUD view App::View::PhaseGauge shows it).
struct PhaseGauge {
    // Published by the stage manager on the controller's phase-gauge stream. The stage manager
    // owns one instance and republishes it after each change: do not keep it as a snapshot.
    struct Data {
        int CurrentPhaseIndex = 0;
        std::vector<int> BossPhaseIndex;  // 0 to 2 entries: the first boss's phase, the stage boss's phase
    };
};

}  // namespace App
