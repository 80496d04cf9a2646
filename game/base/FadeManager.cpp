/*
 * Runs one full-screen fade at a time. The four public calls go through Request, which arms the
 * fade; Update then advances the alpha and fires the callback at the end. A drawer registered in
 * OnEnable reads the alpha and colour when the overlay is painted, so drawing and timing meet only
 * in those fields. The final alpha stays after the fade, which keeps the screen covered until a
 * fade in is requested.
 */
#include "game/base/FadeManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/base/ScreenOverlay.h"

namespace Core {

void FadeManager::BlackOut(float sec, std::function<void()> cb) { Request(FadeState::FadeOut, 0, sec, std::move(cb)); }
void FadeManager::WhiteOut(float sec, std::function<void()> cb) { Request(FadeState::FadeOut, 1, sec, std::move(cb)); }
void FadeManager::BlackIn(float sec, std::function<void()> cb) { Request(FadeState::FadeIn, 0, sec, std::move(cb)); }
void FadeManager::WhiteIn(float sec, std::function<void()> cb) { Request(FadeState::FadeIn, 1, sec, std::move(cb)); }

void FadeManager::Request(FadeState state, int color, float sec, std::function<void()> cb) {
    if (!_IsFading && _FadeState == state) {
        // Already there.
        if (cb) cb();
        return;
    }
    color_ = color;
    _FadeState = state;
    _FadeSecMax = sec;
    // A request made during a running fade replaces it, callback included, and counts from zero
    // again.
    _FadeSec = 0.f;
    _CallbackFinished = std::move(cb);
    _IsFading = true;
    if (state == FadeState::FadeOut) IsTransition = false;
}

void FadeManager::Update() {
    if (!_IsFading) return;
    _FadeSec += engine::Time::unscaledDeltaTime();
    // A duration of zero or less gives t = 1, so the fade completes on the next Update without a
    // division by zero. With 0.5 s requested and 0.125 s elapsed, t is 0.25: alpha 0.25 going out,
    // 0.75 coming in.
    const float t = _FadeSecMax > 0.f ? std::min(1.f, _FadeSec / _FadeSecMax) : 1.f;
    _FadeAlpha = _FadeState == FadeState::FadeOut ? t : 1.f - t;
    if (t < 1.f) return;
    _IsFading = false;
    // Moved out before the call because the callback may request the next fade, which stores a new
    // callback in the same field.
    auto cb = std::move(_CallbackFinished);
    _CallbackFinished = nullptr;
    if (cb) cb();
}

void FadeManager::OnEnable() {
    if (drawer_ >= 0) return;
    engine::Ref<FadeManager> self(this);
    drawer_ = engine::Renderer::AddOverlayDrawer(
        [self](engine::DrawList& list) {
            FadeManager* f = self.get();
            if (!f || f->_FadeAlpha <= 0.f) return;
            const engine::Color c = f->color_ == 1 ? engine::Color::White() : engine::Color::Black();
            Utility::DrawScreenRect(list, c.WithAlpha(f->_FadeAlpha));
        },
        1000);
}

void FadeManager::OnDisable() {
    if (drawer_ >= 0) engine::Renderer::RemoveOverlayDrawer(drawer_);
    // -1 marks that no drawer is registered, so OnDestroy can repeat this after a normal disable.
    drawer_ = -1;
}

void FadeManager::OnDestroy() { OnDisable(); }

}  // namespace Core
