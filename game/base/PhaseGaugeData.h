#pragma once
#include <vector>

namespace App::View {

// The record published on the phase-gauge stream (PhaseGauge.Data): the current phase index and
// the boss phase indices (0 to 2 entries). The view class PhaseGauge names it `Data`.
struct PhaseGaugeData {
    int CurrentPhaseIndex = 0;
    std::vector<int> BossPhaseIndex;
};

}  // namespace App::View
