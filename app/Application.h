#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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
    bool screenshotFailed = false;
    bool sceneFailed = false;  // a scene asked for during the run could not be loaded
    GameSession() = default;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();
};

// "" when the options fit together and can be carried out, else what is wrong, in words.
std::string CheckOptions(const AppOptions& options);
// The frame a screenshot is taken at (frames count from 1).
std::int64_t ScreenshotFrame(const AppOptions& options);

// Everything RunApplication does before its frame loop; null (with a message) when the window
// cannot open or the first scene cannot be loaded.
// `registerMore` registers further scenes and components just before the first scene loads.
std::unique_ptr<GameSession> BootGame(AppOptions options, const std::function<void()>& registerMore = {});

}  // namespace ov
