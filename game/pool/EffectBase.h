#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "game/pool/IEffectPart.h"

namespace Core::Effect {

// An effect that ends by itself: once none of its parts is alive it calls OnFinished and
// deactivates its object.
class EffectBase : public engine::Component {
public:
    void SetOnFinished(std::function<void()> fn) { OnFinished = std::move(fn); }

    void Awake() override;
    void Update() override;

    std::function<void()> OnFinished;
    std::vector<IEffectPart*> _Particles;

protected:
    void PlayAll();
    bool AnyAlive() const;
};

}  // namespace Core::Effect
