/*
 * Turns the controller's boss events into tilts. Start records the resting angle before it
 * subscribes, and each event hands RotateTo a target.
 */
#include "game/background/BgAction.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/flow/GameController.h"

namespace App {

namespace {
float Positive(float degrees) {
    // fmod keeps the sign of its input: -30 stays -30 and becomes 330 below.
    float a = std::fmod(degrees, 360.f);
    return a < 0.f ? a + 360.f : a;
}
}  // namespace

void BgAction::Start() {
    defaultRotZ_ = Positive(transform()->localEulerAngles().z);
    auto* gc = GameController::Instance();
    if (!gc) return;
    gc->StreamEvent()
        .Subscribe([this](const GameEvent& e) {
            if (e == GameEvent::BossAppear) RotateTo(_RotZ);
            else if (e == GameEvent::BossDissapear) RotateTo(defaultRotZ_);
        })
        .AddTo(this);
}

void BgAction::RotateTo(float degrees) {
    engine::Tweens::Cancel(gameObject());
    // Turn the short way: -30 and 330 are the same tilt.
    float from = transform()->localEulerAngles().z;
    // The remainder lies within -180 to 180: from 330 to 0 it is 30, so the tween ends at 360.
    float delta = std::remainder(degrees - from, 360.f);
    engine::Tweens::RotateZ(transform(), from + delta, _ChangeSce).SetEase(engine::Ease::Linear);
}

}  // namespace App
