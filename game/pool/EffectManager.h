#pragma once
#include "game/pool/EffectSystem.h"
#include "game/pool/EffectType.h"

namespace App {

// Typed access to the effect system.
class EffectManager : public Core::Effect::EffectSystem {
public:
    static Core::Effect::EffectSystem* Instance() { return Core::Effect::EffectSystem::Instance(); }
    // Plays an effect of `type` at `wpos`; nothing when there is no effect system.
    static void Activate(EffectType type, engine::Vec3 wpos, engine::Transform* parent = nullptr) {
        if (auto* sys = Instance()) sys->Activate(static_cast<int>(type), wpos, parent);
    }
};

}  // namespace App
