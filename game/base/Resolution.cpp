/*
 * Stores the platform's screen size in static fields on Awake, so they read 0 before that, and
 * sets the frame rate target.
 */
#include "game/base/Resolution.h"

#include "engine/core/FrameLoop.h"
#include "engine/platform/Platform.h"

namespace Util {

void Resolution::Awake() {
    DefaultWidth = engine::Platform::screenWidth();
    DefaultHeight = engine::Platform::screenHeight();
    engine::FrameLoop::SetTargetFrameRate(FrateRate);
}

}  // namespace Util
