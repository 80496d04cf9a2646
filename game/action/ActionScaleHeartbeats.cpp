/*
 * Awake stores the body and its scale, StartAction sets that scale and repeats Beat on an
 * interval, and Beat chains a growing tween to one that shrinks back to the stored scale.
 */
#include "game/action/ActionScaleHeartbeats.h"

#include "engine/tween/Tween.h"

namespace App::Action {

namespace {
engine::GameObject* FindBodyDeep(engine::GameObject* go, bool self) {
    if (self && go->name() == "Body") return go;
    for (auto* c : go->transform()->children())
        if (auto* b = FindBodyDeep(c->gameObject(), true)) return b;
    return nullptr;
}
}  // namespace

void ActionScaleHeartbeats::Awake() {
    _Body = FindBodyDeep(gameObject(), true);
    if (_Body) _DefaultScale = _Body->transform()->localScale();
}

void ActionScaleHeartbeats::StartAction() {
    if (!_Body) return;
    _Body->transform()->SetLocalScale(_DefaultScale);
    IntervalAction(_Interval, [this] { Beat(); }, false);
}

void ActionScaleHeartbeats::Beat() {
    if (!_Body) return;
    engine::Transform* t = _Body->transform();
    // The completion callback copies these values instead of capturing this, so it reads no field
    // of the component when the first tween ends.
    const engine::Vec3 back = _DefaultScale;
    const float down = _ScaleDownSec;
    engine::Tweens::Scale(t, {_MaxSize, _MaxSize, _MaxSize}, _ScaleUpSec).OnComplete([t, back, down] {
        engine::Tweens::Scale(t, back, down);
    });
}

void ActionScaleHeartbeats::FinishAction() {
    SetNothing();
    // The scale is not restored here; the next StartAction sets _DefaultScale again.
    if (_Body) engine::Tweens::Cancel(_Body.get());
}

}  // namespace App::Action
