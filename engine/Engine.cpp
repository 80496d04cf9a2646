#include "engine/Engine.h"

#include "engine/core/FrameLoop.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
EngineConfig g_config;
bool g_wired = false;
}  // namespace

void Engine::Init(const EngineConfig& config) {
    g_config = config;
    if (!g_wired) {
        g_wired = true;
        FrameLoop::AddHook(FramePhase::Input, [] { Input::BeginFrame(); }, 0);
    }
}

const EngineConfig& Engine::config() { return g_config; }
bool Engine::headless() { return g_config.headless; }

}  // namespace engine
