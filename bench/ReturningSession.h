#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/Application.h"
#include "game/save/SaveManager.h"
#include "tests/support/ReturningPlayer.h"

namespace ovbench {

// A headless game, seeded, in a fresh data folder "ov-bench-<folder>" under the temporary
// folder, of a returning player past the story and the tutorial (a new save would open the
// story over the field). Call before the first frame.
inline std::unique_ptr<ov::GameSession> BootReturningPlayer(const std::string& folder, const std::string& scene,
                                                            bool autoplay) {
    auto dir = std::filesystem::temp_directory_path() / ("ov-bench-" + folder);
    std::filesystem::remove_all(dir);
    ov::AppOptions o;
    o.headless = true;
    o.autoplay = autoplay;
    o.dataDir = dir.string();
    o.seed = 1;
    o.seedGiven = true;
    o.scene = scene;
    auto session = ov::BootGame(o);
    if (session) {
        ovtest::ReturningPlayer();
        if (auto* save = App::SaveManager::Instance()) save->Save();
    }
    return session;
}

}  // namespace ovbench
