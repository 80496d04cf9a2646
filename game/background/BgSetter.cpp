/*
 * Applies a stage's scenery when the stage index changes. Start saves the particle system's own
 * limit and rate before subscribing, because Apply scales from those and not from the current
 * values; otherwise ratios would compound from stage to stage.
 */
#include "game/background/BgSetter.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/base/ObjectEvent.h"
#include "game/flow/GameController.h"

namespace App {

// Rounds up, so 0.5 of 25 gives 13. The negated test also sends NaN to 0, and the upper test keeps
// the cast within int, where overflow would be undefined.
int BgSetter::MaxParticles(float ratio, int defaultMax) {
    float n = std::ceil(ratio * float(defaultMax));
    if (!(n > 0.f)) return 0;
    if (n >= float(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return int(n);
}

void BgSetter::Start() {
    if (auto* ps = _Particle.get()) {
        defaultMaxParticles_ = ps->main.maxParticles;
        defaultRate_ = ps->emission.rateOverTimeMultiplier;
    }
    auto* gc = GameController::Instance();
    if (!gc) return;
    // applied_ starts at 0, so an initial index of 0 is filtered out.
    gc->StreamStageIndex()
        .AsObservable()
        .Where([this](const int& no) { return no != applied_; })
        .Subscribe([this](const int& no) { Apply(no); })
        .AddTo(this);
}

void BgSetter::Apply(int no) {
    if (no < 0 || no >= int(_StageSettings.size())) return;
    applied_ = no;
    const StageSetting& s = _StageSettings[std::size_t(no)];

    if (auto* lower = _SpriteBgLower.get()) lower->SetSprite(s.BgLower.empty() ? nullptr : s.BgLower.get());

    const bool hasUpper = !s.BgUpper.empty();
    engine::SpritePtr upper = hasUpper ? s.BgUpper.get() : nullptr;
    for (std::size_t i = 0; i < _SpriteBgUpper.size(); ++i) {
        auto* r = _SpriteBgUpper[i].get();
        if (!r) continue;
        // Centre-only stages turn off entries 1 and 2; entry 0 and those from 3 up stay on.
        bool on = hasUpper && (i == 0 || i > 2 || !s.IsBgCenterOnly);
        r->SetEnabled(on);
        if (hasUpper) r->SetSprite(upper);
        // A BgScroller on the object takes this float as its alpha.
        Utility::SendEvent(r->gameObject(), std::any(s.BgUpperAlpha));
    }
    if (!_SpriteBgUpper.empty()) {
        if (auto* centre = _SpriteBgUpper[0].get()) {
            engine::Transform* t = centre->transform();
            t->SetLocalPosition({s.BgCenterOffset.x, s.BgCenterOffset.y, 0.f});
            t->SetLocalScale({s.BgCenterScale.x, s.BgCenterScale.y, 0.f});
        }
    }

    if (auto* ps = _Particle.get()) {
        ps->main.maxParticles = MaxParticles(s.ParticleRatio, defaultMaxParticles_);
        ps->emission.rateOverTimeMultiplier = defaultRate_ * s.ParticleRatio;
    }
}

}  // namespace App
