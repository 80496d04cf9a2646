/*
 * Awake collects the sprites and hides them, StartAction restarts the timer, and Step raises the
 * alpha until it reaches 1 and then stops itself.
 */
#include "game/action/ActionAppearAlpha.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace App::Action {

void ActionAppearAlpha::Awake() {
    // Only read in this loop, so one buffer serves every call.
    static std::vector<engine::SpriteRenderer*> found;
    gameObject()->GetComponentsInChildren(found, true);
    _Sprites.reserve(_Sprites.size() + found.size());
    for (auto* s : found) _Sprites.push_back(s);
    SetAlpha(0.0f);
}

void ActionAppearAlpha::SetAlpha(float a) {
    for (auto& s : _Sprites)
        if (s) s->SetColor(s->color().WithAlpha(a));
}

void ActionAppearAlpha::StartAction() {
    // Keeps the division in Step away from zero.
    _Sec = std::max(_Sec, 0.01f);
    _Timer = 0.0f;
    _Update = [this] { Step(); };
}

void ActionAppearAlpha::Step() {
    _Timer += engine::Time::deltaTime();
    bool done = false;
    if (_Timer >= _Sec) {
        // Clamped so that the last alpha is exactly 1; with _Sec 0.3, a timer of 0.15 gives 0.5.
        _Timer = _Sec;
        done = true;
    }
    SetAlpha(_Timer / _Sec);
    if (done) SetNothing();
}

}  // namespace App::Action
