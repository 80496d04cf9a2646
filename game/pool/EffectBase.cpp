/*
 * Ends an effect once nothing in it is alive. Awake gathers the parts, inactive children included,
 * and switches the object off. A derived class starts them with PlayAll; Update then polls them,
 * calls OnFinished and deactivates the object.
 */
#include "game/pool/EffectBase.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace Core::Effect {

void EffectBase::Awake() {
    _Particles = GetComponentsInChildren<engine::ParticleSystem>(true);
    _Parts = GetComponentsInChildren<IEffectPart>(true);
    gameObject()->SetActive(false);
}

void EffectBase::Update() {
    if (AnyAlive()) return;
    if (OnFinished) {
        // Held here while it runs (it may set another), put back unless replaced.
        auto fn = std::move(OnFinished);
        OnFinished = nullptr;
        fn();
        if (!OnFinished) OnFinished = std::move(fn);
    }
    gameObject()->SetActive(false);
}

void EffectBase::PlayAll() {
    for (auto* p : _Particles) p->Play(false);
    for (auto* p : _Parts) p->PlayPart();
}

bool EffectBase::AnyAlive() const {
    // Particle systems under an inactive object do not count, so a hidden part cannot hold the
    // effect open.
    for (auto* p : _Particles)
        if (p->gameObject()->activeInHierarchy() && p->IsAlive(false)) return true;
    for (auto* p : _Parts)
        if (p->IsPartAlive()) return true;
    return false;
}

}  // namespace Core::Effect
