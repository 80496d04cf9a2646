#pragma once
#include <functional>
#include <cstdint>
#include <string>

namespace ov {

struct AppOptions {
    bool headless = false;
    std::string scene = "Boot";
    double fixedDt = 0.0;
    std::int64_t frames = -1;
    int plays = -1;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string lang;
    bool autoplay = false;
    std::string screenshot;
    std::int64_t atFrame = -1;
    bool stats = false;
    bool trace = false;
    std::string economy;  // CSV of the economy, one row per finished play
    bool offline = false;
    std::string assetRoot;
};

// Boots the game and runs its frame loop; `registerMore` registers further scenes and components
// (the executable's demo scenes) just before the first scene loads.
int RunApplication(AppOptions options, const std::function<void()>& registerMore = {});

}  // namespace ov
