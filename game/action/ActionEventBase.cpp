/*
 * Waits for a trigger and passes it to the derived class through OnEvent. StartAction first
 * restores the starting state, then either polls the enemy's vitality or subscribes to the
 * shooter's volleys; FinishAction undoes both and cancels running tweens.
 */
#include "game/action/ActionEventBase.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/action/Shooter.h"
#include "game/unit/EnemyProvider.h"

namespace App::Action {

int ActionEventBase::NewTweenId() {
    static int next = 1 << 24;  // far from the ids other code chooses
    return ++next;
}

void ActionEventBase::StartAction() {
    ActionStart();
    if (_ActionEventType == ActionEventType::VitalityRate) {
        engine::Ref<EnemyProvider> prov(GetComponentInParent<EnemyProvider>());
        _Update = [this, prov] {
            // With _VitalityRate 0.3, the first check that reads 0.3 or less fires the event, once
            // per start.
            if (!prov || prov->VitalityRate() > _VitalityRate) return;
            SetNothing();
            OnEvent();
        };
        return;
    }
    if (auto* shot = GetComponent<IObservableShot>()) {
        _Disposable.Dispose();
        _Disposable = shot->OnShot().Subscribe([this](const engine::Unit&) { OnEvent(); });
    }
}

void ActionEventBase::FinishAction() {
    ActionFinish();
    SetNothing();
    _Disposable.Dispose();
    _Disposable = engine::Subscription();
    if (_UniqueId >= 0) engine::Tweens::Cancel(_UniqueId);
    engine::Tweens::Cancel(gameObject());
    _UniqueId = -1;
}

void ActionEventBase::Fade(float to, float sec, std::function<void()> done) {
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    for (auto* s : GetComponentsInChildren<engine::SpriteRenderer>(true)) sprites.emplace_back(s);
    if (sprites.empty()) return;
    if (_UniqueId >= 0) engine::Tweens::Cancel(_UniqueId);
    // The fade uses one alpha for the whole set: with sprites at 1.0 and 0.5, the second jumps to
    // the first one's value.
    const float from = sprites.front()->color().a;
    _UniqueId = NewTweenId();
    engine::Tweens::Value(gameObject(), from, to, sec, [sprites](float a) {
        for (auto& s : sprites)
            if (s) s->SetColor(s->color().WithAlpha(a));
    })
        .SetId(_UniqueId)
        .OnComplete([this, done] {
            // Cleared before done runs, because done may call FinishAction, which would otherwise
            // cancel this id.
            _UniqueId = -1;
            if (done) done();
        });
}

}  // namespace App::Action
