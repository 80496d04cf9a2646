#pragma once
#include <memory>

#include "app/AppOptions.h"
#include "app/EconomyReport.h"
#include "app/Pilot.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/sdl/SdlWindow.h"

namespace ov {

// A booted game: the window (if any), the pilot (if asked for) and the hooks they installed.
// Destroying it tears the world down again.
struct GameSession {
    std::shared_ptr<engine::SdlWindow> window;
    std::unique_ptr<Pilot> pilot;
    std::unique_ptr<EconomyReport> economy;
    engine::FrameLoop::HookId pumpHook = 0;
    GameSession() = default;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();
};

// Everything RunApplication does before its frame loop; null when the window cannot open.
std::unique_ptr<GameSession> BootGame(AppOptions options);

}  // namespace ov
