/*
 * Runs a boss part through a loop of taking hits, fading out, waiting and growing back. OnDamage
 * lowers the part's own vitality and at zero calls Destroy, which fades the sprites and then
 * schedules Return; Return tweens the part back and ends in StartAction, which refills the
 * vitality. _Vitality doubles as the state: while it is unset or not above zero, hits take
 * nothing. _TweenId holds the running fade, so that it can be cancelled.
 */
#include "game/enemy/Enemy0110.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/unit/EnemyProvider.h"
#include "game/flow/GameController.h"
#include "game/pool/EffectManager.h"
#include "game/sound/SoundManager.h"

namespace App {

// One counter serves all parts, so two fades running at once do not share an id.
int Enemy0110::NewTweenId() {
    static int next = 1 << 25;
    return ++next;
}

void Enemy0110::Awake() {
    _Rigid = GetComponent<engine::Rigidbody2D>();
    const engine::Vec3 p = transform()->localPosition();
    _DefaultPos = {p.x, p.y};
    _DefaultScale = transform()->localScale();
}

void Enemy0110::StartAction() {
    if (auto* prov = GetComponentInParent<EnemyProvider>()) {
        const CustomInteger max = prov->VitalityMax();
        // With a full vitality of 1000 and a _VitalityRate of 0.2 the part gets 200; the score is
        // likewise a share of the vitality, not of the boss's score.
        _Vitality = max * _VitalityRate;
        _Score = max * _ScoreRate;
    }
    if (_Rigid) _Rigid->SetSimulated(true);
}

// Leaves _Vitality alone, so a part finished by Destroy still counts as destroyed until
// StartAction. Clearing the hit ids lets an old id count again after the respawn.
void Enemy0110::FinishAction() {
    _HitIDs.clear();
    SetNothing();
    engine::Tweens::Cancel(gameObject());
    if (_TweenId >= 0) engine::Tweens::Cancel(_TweenId);
    _TweenId = -1;
}

// Returns the damage the part did not absorb: 30 against a vitality of 20 deals 20 and returns 10.
// A destroyed part or a repeated hit id returns the full damage.
CustomInteger Enemy0110::OnDamage(const DamageParameter& param) {
    if (IsDestroyed() || std::find(_HitIDs.begin(), _HitIDs.end(), param.HitID()) != _HitIDs.end()) return param.Damage();
    _HitIDs.push_back(param.HitID());
    CustomInteger dealt = CustomInteger::Min(*_Vitality, param.Damage());
    // Negative damage would otherwise raise the vitality.
    if (dealt < 0) dealt = CustomInteger(0);
    _Vitality = *_Vitality - dealt;
    if (*_Vitality <= 0) {
        Destroy();
        if (auto* gc = GameController::Instance()) gc->OnKill(_Score);
        EffectManager::Activate(EffectType::Kill, transform()->position(), nullptr);
        if (auto* sound = SoundManager::Instance()) sound->PlaySe(SoundManager::Se::EnemyDie);
    } else {
        EffectManager::Activate(EffectType::HitMark, engine::Vec3(param.HitPos()), nullptr);
    }
    return param.Damage() - dealt;
}

void Enemy0110::SetAlpha(float a) {
    for (auto* s : GetComponentsInChildren<engine::SpriteRenderer>(true)) s->SetColor(s->color().WithAlpha(a));
}

void Enemy0110::Destroy() {
    // Must come before the fade starts, because it cancels the tweens on this object.
    FinishAction();
    if (_Rigid) _Rigid->SetSimulated(false);
    // Stops the other enemy actions on and below this object; Return starts them again once the
    // part has grown back.
    for (auto* a : GetComponentsInChildren<Action::IActionEnemy>(true))
        if (a != this) a->FinishAction();
    _TweenId = NewTweenId();
    engine::Tweens::Value(gameObject(), 1.0f, 0.0f, _FadeSec, [this](float a) { SetAlpha(a); })
        .SetId(_TweenId)
        .OnComplete([this] {
            _TweenId = -1;
            DelayAction(_RespawnSec, [this] { Return(); });
        });
}

void Enemy0110::Return() {
    // Without a _Body the part grows back in place.
    const engine::Vec3 from = _Body ? _Body->localPosition() : engine::Vec3{_DefaultPos, 0.0f};
    transform()->SetLocalPosition(from);
    transform()->SetLocalScale({_RespawnStartScale, _RespawnStartScale, _RespawnStartScale});
    engine::Tweens::MoveLocal(transform(), {_DefaultPos, 0.0f}, _FadeSec);
    engine::Tweens::Scale(transform(), _DefaultScale, _FadeSec);
    _TweenId = NewTweenId();
    engine::Tweens::Value(gameObject(), 0.0f, 1.0f, _FadeSec, [this](float a) { SetAlpha(a); })
        .SetId(_TweenId)
        .OnComplete([this] {
            _TweenId = -1;
            StartAction();
            for (auto* a : GetComponentsInChildren<Action::IActionEnemy>(true))
                if (a != this) a->StartAction();
        });
}

}  // namespace App
