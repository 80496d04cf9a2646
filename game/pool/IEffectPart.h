#pragma once

namespace Core::Effect {

// A self-ending piece of an effect (a particle emitter, a sprite pulse): played when the effect
// starts, and alive while it still shows something.
class IEffectPart {
public:
    virtual ~IEffectPart() = default;
    virtual void PlayPart() = 0;
    virtual bool IsPartAlive() const = 0;
};

}  // namespace Core::Effect
