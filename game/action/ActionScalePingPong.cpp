/*
 * Awake picks the target and records its scale; StartAction starts one endless tween on it, which
 * FinishAction cancels.
 */
#include "game/action/ActionScalePingPong.h"

#include "engine/tween/Tween.h"
#include "game/action/ActionRandom.h"

namespace App::Action {

void ActionScalePingPong::Awake() {
    // Set before the search so that _Body is valid when its scale is read, even without a matching
    // child.
    _Body = gameObject();
    for (auto* c : transform()->children())
        if (c->gameObject()->name() == "Body") {
            _Body = c->gameObject();
            break;
        }
    _DefaultScale = _Body->transform()->localScale();
}

void ActionScalePingPong::StartAction() {
    if (!_Body) return;
    engine::Transform* t = _Body->transform();
    // A restart must swing from the recorded scale, not from wherever a cancelled tween left it.
    t->SetLocalScale(_DefaultScale);
    engine::Tweens::Scale(t, {_MaxSize, _MaxSize, _MaxSize}, _Sec)
        .SetLoops(-1, engine::LoopType::PingPong)
        .SetDelay(RandomRange(_DelayMin, _DelayMax));
}

void ActionScalePingPong::FinishAction() {
    if (_Body) engine::Tweens::Cancel(_Body.get());
}

}  // namespace App::Action
