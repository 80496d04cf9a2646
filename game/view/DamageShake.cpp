/*
 * Shakes its element around a remembered rest position whenever the controller sends a Death
 * event.
 */
#include "game/view/DamageShake.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"
#include "game/data/DataGame.h"
#include "game/flow/GameController.h"

namespace App::View {

void DamageShake::Start() {
    auto* rt = GetComponent<engine::RectTransform>();
    // Read once at Start, so later shakes start from this place even if the element has since been
    // moved.
    if (rt) position_ = rt->anchoredPosition();
    auto* gc = GameController::Instance();
    if (!gc || !rt) return;
    gc->StreamEvent()
        .Where([](const GameEvent& e) { return e == GameEvent::Death; })
        .Subscribe([this, rt](const GameEvent&) {
            // A hit during a shake would otherwise begin off centre, so the old tween is stopped
            // before the position is restored.
            engine::Tweens::Cancel(rt);
            rt->SetAnchoredPosition(position_);
            engine::Tweens::MoveAnchored(
                rt, [rt] { return rt->anchoredPosition(); }, [rt](engine::Vec2 v) { rt->SetAnchoredPosition(v); },
                position_ + _Amout, _Sec)
                .SetEase(engine::Ease::Shake)
                .SetLoops(_Loop);
        })
        .AddTo(this);
}

}  // namespace App::View
