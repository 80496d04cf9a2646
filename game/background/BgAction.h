#pragma once
#include "engine/core/Component.h"

namespace App {

// Tilts the background while a boss is on stage: to `_RotZ` degrees at BossAppear, back to the
// angle it started with at BossDissapear, each over `_ChangeSce` seconds.
class BgAction : public engine::Component {
public:
    float _RotZ = -30.f;
    float _ChangeSce = 0.7f;

    void Start() override;
    void Update() override {}

    float DefaultRotZ() const { return defaultRotZ_; }
    // Tweens the z angle to `degrees` (the nearest turn of it), cancelling the running tweens.
    void RotateTo(float degrees);

private:
    float defaultRotZ_ = 0.f;
};

}  // namespace App
