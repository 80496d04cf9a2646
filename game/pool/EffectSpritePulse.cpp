/*
 * Animates one sprite's scale, alpha and position from a single progress value between 0 and 1.
 * PlayPart rewinds the timer, Update advances it, and Apply writes the resulting state.
 */
#include "game/pool/EffectSpritePulse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Effect {

void EffectSpritePulse::Awake() {
    _Sprite = GetComponent<engine::SpriteRenderer>();
    _StartLocal = transform()->localPosition();
    Apply(0.0f);
}

void EffectSpritePulse::PlayPart() {
    _Timer = 0.0f;
    _Playing = true;
    Apply(0.0f);
    // Apply has just set the starting alpha, so a delayed pulse is hidden again until its delay
    // has passed.
    if (_Sprite && _Delay > 0.0f) _Sprite->SetColor(_Sprite->color().WithAlpha(0.0f));
}

bool EffectSpritePulse::IsPartAlive() const { return _Playing && gameObject()->activeInHierarchy(); }

void EffectSpritePulse::Update() {
    if (!_Playing) return;
    _Timer += engine::Time::deltaTime();
    if (_Timer < _Delay) return;
    // With _Delay 0.1 and _Sec 0.3, a timer of 0.25 gives u = 0.5, which eases to 0.75. A zero
    // _Sec jumps straight to the end.
    float u = _Sec > 0.0f ? (_Timer - _Delay) / _Sec : 1.0f;
    if (u >= 1.0f) {
        u = 1.0f;
        _Playing = false;
    }
    Apply(u);
}

void EffectSpritePulse::Apply(float u) {
    float e = _EaseOut ? 1.0f - (1.0f - u) * (1.0f - u) : u;
    engine::Vec2 s = engine::Vec2::Lerp(_FromScale, _ToScale, e);
    transform()->SetLocalScale({s.x, s.y, 1.0f});
    if (_Distance != 0.0f) {
        float a = transform()->localEulerAngles().z * engine::kDeg2Rad;
        engine::Vec3 up{-std::sin(a), std::cos(a), 0.0f};
        // Measured from the position stored in Awake, so repeated plays do not drift.
        transform()->SetLocalPosition(_StartLocal + up * (_Distance * e));
    }
    if (_Sprite) _Sprite->SetColor(_Sprite->color().WithAlpha(engine::mathf::Lerp(_FromAlpha, _ToAlpha, u)));
}

}  // namespace Core::Effect
