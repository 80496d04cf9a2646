#pragma once
#include <string>

namespace engine {

struct EngineConfig {
    bool headless = true;
    std::string assetRoot;  // empty: the source tree's assets/
};

// Wires the engine modules into the frame loop. Safe to call more than once.
class Engine {
public:
    static void Init(const EngineConfig& config);
    static const EngineConfig& config();
    static bool headless();
};

}  // namespace engine
