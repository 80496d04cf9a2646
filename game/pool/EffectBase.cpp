#include "game/pool/EffectBase.h"

#include "engine/core/GameObject.h"

namespace Core::Effect {

void EffectBase::Awake() {
    _Particles = GetComponentsInChildren<IEffectPart>(true);
    gameObject()->SetActive(false);
}

void EffectBase::Update() {
    if (AnyAlive()) return;
    if (OnFinished) {
        auto fn = OnFinished;
        fn();
    }
    gameObject()->SetActive(false);
}

void EffectBase::PlayAll() {
    for (auto* p : _Particles) p->PlayPart();
}

bool EffectBase::AnyAlive() const {
    for (auto* p : _Particles)
        if (p->IsPartAlive()) return true;
    return false;
}

}  // namespace Core::Effect
