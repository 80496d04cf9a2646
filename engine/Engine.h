#pragma once
#include <string>

namespace engine {

struct EngineConfig {
    bool headless = true;
    std::string assetRoot;  // empty: Resources::DefaultRoot()
};

// Engine start-up: wires the modules into the frame loop and registers their components.
// Safe to call more than once.
class Engine {
public:
    static void Init(const EngineConfig& config);
    static const EngineConfig& config();
    static bool headless();
};

// Registers the engine's own components and resolvers, each module its own (idempotent).
// Game code registers its types in its own functions.
void RegisterEngineComponents();

// Installs the image and font decoders (SDL_image, SDL_ttf) unless others are installed.
void InstallFileDecoders();

// Installs the file decoders, registers the engine's components, sets the asset root (kept as it is when empty) and installs
// the scene loader (SceneManager::LoadScene("Boot") builds assets/scenes/Boot.json).
void InitAssets(const std::string& root = "");

}  // namespace engine
