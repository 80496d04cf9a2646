#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InlineFunction.h"
#include "game/pool/IEffectPart.h"

namespace engine {
class ParticleSystem;
}

namespace Core::Effect {

// An effect that ends by itself: once none of its particle systems (and other parts) is alive it
// calls OnFinished and deactivates its object.
class EffectBase : public engine::Component {
public:
    void SetOnFinished(engine::InlineFunction<void()> fn) { OnFinished = std::move(fn); }

    void Awake() override;
    void Update() override;

    // Kept in place (a pool's hand-back: a handle and a weak pool).
    engine::InlineFunction<void()> OnFinished;
    std::vector<engine::ParticleSystem*> _Particles;
    std::vector<IEffectPart*> _Parts;

protected:
    void PlayAll();
    bool AnyAlive() const;
};

}  // namespace Core::Effect
