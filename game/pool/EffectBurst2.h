#pragma once
#include "engine/core/GameObject.h"
#include "game/pool/EffectBase.h"

namespace Core::Effect {

// A burst whose extra part `_Ball1` shows only late in the play count-down.
class EffectBurst2 : public EffectBase {
public:
    void Awake() override;
    void OnEnable() override;

    engine::Ref<engine::GameObject> _Ball1;
    float _Ball1Sec = 5.0f;
    float _Sec = 0.0f;
};

}  // namespace Core::Effect
