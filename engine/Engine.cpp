/*
 * Wires the engine's modules together at start-up through two entry points that share the same
 * installers. Init stores the config, adds the input hook to the frame loop and then installs
 * decoders and components. InitAssets runs both installers as well and then sets the asset root,
 * but touches neither the stored config nor the hook.
 */
#include "engine/Engine.h"

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/core/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/sdl/SdlImageCodec.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/sdl/SdlFontFace.h"

namespace engine {

namespace {
EngineConfig g_config;
bool g_wired = false;
}  // namespace

void Engine::Init(const EngineConfig& config) {
    g_config = config;
    // The flag limits the hook to the first call: a second Init replaces the config without adding
    // the hook again.
    if (!g_wired) {
        g_wired = true;
        FrameLoop::AddHook(FramePhase::Input, [] { Input::BeginFrame(); }, 0);
    }
    InstallFileDecoders();
    RegisterEngineComponents();
}

const EngineConfig& Engine::config() { return g_config; }
bool Engine::headless() { return g_config.headless; }

void RegisterEngineComponents() {
    // Transform is set by a node's "transform" key.
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    RegisterUiComponents();
    RegisterAudioComponents();
}

void InstallFileDecoders() {
    // Images and glyphs are decoded with or without a window: headless runs keep their sizes.
    if (!ImageCodec::current()) ImageCodec::Install(std::make_shared<SdlImageCodec>());
    // Each decoder slot is tested separately, so one filled beforehand stays while the other gets
    // its SDL default.
    if (!FontFace::opener()) FontFace::SetOpener(&OpenSdlFontFace);
}

void InitAssets(const std::string& root) {
    InstallFileDecoders();
    RegisterEngineComponents();
    InitAssetRoot(root);
}

}  // namespace engine
