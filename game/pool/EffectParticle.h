#pragma once
#include "game/pool/EffectBase.h"

namespace Core::Effect {

// Plays every part of the effect each time it is activated.
class EffectParticle : public EffectBase {
public:
    void OnEnable() override { PlayAll(); }
};

}  // namespace Core::Effect
