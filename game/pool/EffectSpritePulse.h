#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/pool/IEffectPart.h"

namespace engine {
class SpriteRenderer;
}

namespace Core::Effect {

// An effect part that grows, fades and travels one sprite over a short time (rings, flashes,
// sparks). The travel is along the object's local +y.
class EffectSpritePulse : public engine::Component, public IEffectPart {
public:
    void Awake() override;
    void Update() override;
    void PlayPart() override;
    bool IsPartAlive() const override;

    float _Delay = 0.0f;
    float _Sec = 0.3f;
    engine::Vec2 _FromScale{0.2f, 0.2f};
    engine::Vec2 _ToScale{1.0f, 1.0f};
    float _FromAlpha = 1.0f;
    float _ToAlpha = 0.0f;
    float _Distance = 0.0f;   // travel along local +y, world units
    bool _EaseOut = true;

private:
    void Apply(float u);
    engine::SpriteRenderer* _Sprite = nullptr;
    engine::Vec3 _StartLocal{};
    float _Timer = 0.0f;
    bool _Playing = false;
};

}  // namespace Core::Effect
