#pragma once
#include "game/numbers/CustomInteger.h"

namespace App {

// One phase skip offered in a stage.
struct PhaseSkipData {
    int PhaseNo = 0;      // phase number the saved progress must have reached
    int SkipNo = 0;       // phase number at which the play then starts
    int SpGaugeUsed = 0;  // read by the special gauge
    CustomInteger Score;  // score of the skipped part, computed when the play starts (not authored)
};

}  // namespace App
