#pragma once
#include <vector>

#include "engine/assets/Refs.h"

namespace App {

// Advert and review timing ("data/DataSystem.json").
struct DataSystem : engine::DataAsset {
    int AdInterstitialInterval = 3;   // result screens per interstitial
    float AdPopupDelay = 1.f;         // seconds before the advert prompt shows its background
    std::vector<int> ReviewPlayCount;   // play counts after which the review prompt shows
    std::vector<int> ReviewStageNo;     // stage numbers (1-based) whose first-round clear prompts
    std::vector<int> ReviewMiddleBoss;  // stage numbers whose first-round middle boss prompts once passed
};

}  // namespace App
