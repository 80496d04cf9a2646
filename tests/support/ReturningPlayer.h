#pragma once
#include "game/save/SaveManager.h"

namespace ovtest {

// For scene tests in a fresh data folder: call right after loading "Game", before its first
// frame. The save becomes that of a player past the opening story (no story, no stage-start
// balloon); with `playCount` above 0 also past the tutorial, which is then never added.
inline void ReturningPlayer(int playCount = 3) {
    auto* save = App::SaveManager::Instance();
    if (!save) return;
    save->Game().PlayCount = playCount;
    save->Game().ScenarioFlag.EventNo = 0;
    save->Game().ScenarioFlag.PhaseNo = 2;
}

}  // namespace ovtest
