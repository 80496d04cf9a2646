#pragma once
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"

namespace ovtest {

// For tests of a returning player in a fresh data folder: the "Tutorial" scene that a first start
// adds goes again (saving is back on), as if the tutorial had been played before.
inline void SkipTutorial() {
    engine::SceneManager::UnloadScene("Tutorial");
    engine::FrameLoop::StepFrames(1, 1.f / 60.f);
}

}  // namespace ovtest
