#pragma once
#include <vector>

#include "engine/assets/Refs.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace App {

// The scenery of one stage.
struct StageSetting {
    engine::AssetRef<engine::Sprite> BgLower;
    engine::AssetRef<engine::Sprite> BgUpper;  // empty: no upper layers
    float BgUpperAlpha = 0.8f;
    engine::Vec2 BgCenterOffset{0.f, 0.f};
    engine::Vec2 BgCenterScale{1.f, 1.f};
    bool IsBgCenterOnly = false;
    float ParticleRatio = 1.f;
};

// Swaps the background sprites and the star density when the stage index changes. Stage 0 keeps
// the scene's own set-up until another stage has been applied.
class BgSetter : public engine::Component {
public:
    std::vector<StageSetting> _StageSettings;
    engine::Ref<engine::SpriteRenderer> _SpriteBgLower;
    std::vector<engine::Ref<engine::SpriteRenderer>> _SpriteBgUpper;  // entry 0: the centre piece
    engine::Ref<engine::ParticleSystem> _Particle;

    void Start() override;
    void Update() override {}

    // Applies the setting of stage `no` (an index without a setting changes nothing).
    void Apply(int no);
    int AppliedIndex() const { return applied_; }
    int DefaultMaxParticles() const { return defaultMaxParticles_; }
    float DefaultRateMultiplier() const { return defaultRate_; }

    // ceiling(ratio x default maximum).
    static int MaxParticles(float ratio, int defaultMax);

private:
    int applied_ = 0;
    int defaultMaxParticles_ = 0;
    float defaultRate_ = 1.f;
};

}  // namespace App
