/*
 * Scrolls one background layer by moving four offsets kept in its material. Awake gives the layer
 * its own material, Start follows the game status to pick the scroll speed, and Update advances
 * the offsets. Without a sprite renderer there is no material, and Update and SetAlpha do nothing.
 */
#include "game/background/BgScroller.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/GameController.h"

namespace App {

// Subtracting the floor wraps both ways: 0.95 + 0.1 gives 0.05, and 0.02 - 0.05 gives 0.97. A tiny
// negative sum can round to exactly 1, and a non-finite one restarts at 0.
float BgScroller::Advance(float v, float step) {
    float x = v + step;
    x -= std::floor(x);
    if (!std::isfinite(x)) return 0.f;
    return std::clamp(x, 0.f, 1.f);
}

void BgScroller::Awake() {
    auto* sr = GetComponent<engine::SpriteRenderer>();
    if (sr) {
        // A material of this layer's own, so that layers sharing one never scroll together.
        const engine::MaterialPtr& shared = sr->material();
        _Mat = shared ? std::make_shared<engine::Material>(*shared)
                      : std::make_shared<engine::Material>(engine::Material::Kind::ScrollTexture);
        sr->SetMaterial(_Mat);
    }
    SetAlpha(_Alpha);
}

void BgScroller::Start() {
    _ScrollSpeed = _Scroll;
    auto* gc = GameController::Instance();
    if (!gc) return;
    gc->StreamStatus()
        .Subscribe([this](const GameStatus& s) {
            // Other statuses keep the speed in force.
            if (s == GameStatus::Init) _ScrollSpeed = _Scroll;
            else if (s == GameStatus::GameOver) _ScrollSpeed = _ScrollSlow;
        })
        .AddTo(this);
}

void BgScroller::Update() {
    if (!_Mat) return;
    const float dt = engine::Time::deltaTime();
    auto step = [&](const char* name, float speed) { _Mat->SetFloat(name, Advance(_Mat->GetFloat(name), dt * speed)); };
    step("_OffsetX", _Speed.x);
    step("_OffsetY", _Speed.y);
    step("_ScrollX", _ScrollSpeed.x);
    step("_ScrollY", _ScrollSpeed.y);
}

// any_cast matches the exact type, so a double needs its own branch; other types are ignored.
void BgScroller::OnRecieveEvent(const std::any& value) {
    if (const float* f = std::any_cast<float>(&value)) SetAlpha(*f);
    else if (const double* d = std::any_cast<double>(&value)) SetAlpha(float(*d));
}

void BgScroller::SetAlpha(float alpha) {
    if (_Mat) _Mat->SetFloat("_Alpha", alpha);
}

}  // namespace App
