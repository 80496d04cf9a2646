/*
 * Moves the craft with the finger and drives its blink, fade and weapons from game events. Setup
 * caches the child components, installs the three _Action callbacks and subscribes to the drag,
 * camera and game streams. Those callbacks open and close play through isAction, which gates both
 * movement and hits. Blink and fade share tweenId, so starting one first cancels the other.
 */
#include "game/player/UnitPlayer.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/base/Tag.h"
#include "game/sound/SoundManager.h"
#include "game/flow/GameController.h"
#include "game/base/IObservablePropFloat.h"
#include "game/player/DataPlayerAsset.h"
#include "game/player/ThrusterFlicker.h"
#include "game/touch/TouchInterfaces.h"
#include "game/weapon/Weapon.h"

namespace App {

int UnitPlayer::NewTweenId() {
    static int next = 0x40000000;  // a range of its own, clear of hand-picked ids
    if (++next < 0x40000000) next = 0x40000000;
    return next;
}

void UnitPlayer::Setup() {
    auto* gc = GameController::Instance();
    if (gc) gc->SetDataPlayer(std::dynamic_pointer_cast<const DataPlayerAsset>(_Asset));

    initPos = transform()->position();
    rigid = GetComponent<engine::Rigidbody2D>();
    animation = static_cast<engine::Component*>(GetComponentInChildren<ThrusterFlicker>(true));
    // Cleared first so that a repeated setup does not list a sprite twice.
    sprites.clear();
    for (auto* s : GetComponentsInChildren<engine::SpriteRenderer>(true)) sprites.push_back(s);
    collider = GetComponentInChildren<engine::Collider2D>(true);
    tweenId = -1;
    isAction = false;
    isReqTap = false;

    _ActionInit = [this] { OnInit(); };
    _ActionPlay = [this] { isAction = true; };
    _ActionGameOver = [this] { OnGameOver(); };

    ComputeBounds();
    offset = {};

    if (auto* start = GetComponent<Touch::IObservableDragStart>())
        start->OnDragStart().Subscribe([this](const engine::Vec3& p) { DragStart(p); }).AddTo(this);
    if (auto* drag = GetComponent<Touch::IObservableDrag>())
        drag->OnDrag().Subscribe([this](const engine::Vec3& p) { DragMove(p); }).AddTo(this);

    // The play area depends on the camera's view, so each value from this stream recomputes it;
    // the value itself is not used.
    if (auto* cam = engine::GameObject::FindWithTag(Tag::Camera))
        if (auto* zoom = cam->GetComponent<IObservablePropFloat>())
            zoom->OnStreamPropFloat().Subscribe([this](float) { UpdateBounds(); }).AddTo(this);

    if (gc) {
        gc->StreamEvent()
            .Subscribe([this](GameEvent e) {
                if (e == GameEvent::SpecialAttack) SetIntangible(true);
                else if (e == GameEvent::SpecialAttackFinished) SetIntangible(false);
            })
            .AddTo(this);
    }
    // Set last: OnTriggerEnter2D ignores contacts until everything above is in place.
    isSetup = true;
}

void UnitPlayer::ComputeBounds() {
    if (auto* cam = engine::Camera::main()) {
        maxPos = cam->ViewportToWorldPoint({1.f, 1.f, 0.f});
        minPos = cam->ViewportToWorldPoint({0.f, kBottomViewport, 0.f});
    } else {
        // Without a main camera the limits are infinite, so clamping leaves positions as they are.
        float inf = std::numeric_limits<float>::infinity();
        maxPos = {inf, inf, 0.f};
        minPos = {-inf, -inf, 0.f};
    }
}

void UnitPlayer::UpdateBounds() {
    ComputeBounds();
    auto p = transform()->position();
    p.x = engine::mathf::Clamp(p.x, minPos.x, maxPos.x);
    p.y = engine::mathf::Clamp(p.y, minPos.y, maxPos.y);
    transform()->SetPosition(p);
}

// Also accepted between OnInit and the start of play, so a finger already down has a valid offset
// when isAction turns on.
void UnitPlayer::DragStart(engine::Vec3 p) {
    if (!isAction && !isReqTap) return;
    offset = p - transform()->position();
}

void UnitPlayer::DragMove(engine::Vec3 p) {
    if (!isAction || engine::Time::timeScale() <= 0.f) return;
    float x = engine::mathf::Clamp(p.x - offset.x, minPos.x, maxPos.x);
    float y = engine::mathf::Clamp(p.y - offset.y, minPos.y, maxPos.y);
    transform()->SetPosition({x, y, 0.f});
    // Taking the offset again from the clamped position drops any overshoot. With a right limit of
    // 3 and offset 0, a finger at 5 leaves the craft at 3 and the offset at 2; moving back to 4
    // puts the craft at 2 at once.
    offset = p - engine::Vec3{x, y, 0.f};
}

void UnitPlayer::SetAlpha(float a) {
    for (auto& s : sprites)
        if (auto* r = s.get()) {
            auto c = r->color();
            c.a = a;
            r->SetColor(c);
        }
}

void UnitPlayer::SetAnimation(bool enabled) {
    if (auto* a = animation.get()) a->SetEnabled(enabled);
}

void UnitPlayer::SetIntangible(bool intangible) {
    if (collider) collider->SetEnabled(!intangible);
    if (auto* shield = _Shield.get()) shield->SetActive(intangible);
}

// Readies the craft but does not set isAction, so drags can start here while moves and hits wait
// for _ActionPlay.
void UnitPlayer::OnInit() {
    isReqTap = true;
    transform()->SetPosition(initPos);
    engine::Tweens::Cancel(tweenId, false);
    // Comes after the cancel, because a game-over fade may have left the sprites transparent.
    SetAlpha(1.f);
    tweenId = -1;
    SetAnimation(true);
    // A special cut short by game over never reports its end: the new play starts solid.
    SetIntangible(false);
    if (auto* w = GetComponent<Weapon>()) w->CreateWeapon();
}

void UnitPlayer::OnGameOver() {
    isReqTap = false;
    // Cleared before the cancel because the blink's completion handler reads it: if it runs from
    // here on, it leaves the craft hidden and the animation off.
    isAction = false;
    engine::Tweens::Cancel(tweenId, true);
    SetAnimation(false);
    tweenId = NewTweenId();
    engine::Tweens::Value(gameObject(), 1.f, 0.f, kFadeSec, [this](float v) { SetAlpha(v); }).SetId(tweenId);
    if (auto* w = GetComponent<Weapon>()) w->DestroyWeapon();
}

void UnitPlayer::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!isSetup || !isAction) return;
    // Simulation is off during a blink, so further contacts are dropped until the completion
    // handler turns it on again.
    if (rigid && !rigid->simulated()) return;
    Contact(other);
}

void UnitPlayer::Contact(engine::Collider2D* other) {
    // The tag is read from the attached body, not the collider, and a collider without a body is
    // ignored.
    auto* rb = other ? other->attachedRigidbody() : nullptr;
    if (!rb) return;
    if (!rb->CompareTag(Tag::Unit::Enemy) && !rb->CompareTag(Tag::Unit::EnemyShell)) return;
    SetAnimation(false);
    engine::Tweens::Cancel(tweenId, true);
    tweenId = NewTweenId();
    // Six legs of 0.1 s alternate between fading out and in, about 0.6 s in all. Completion reads
    // isAction at that moment, so play that ended meanwhile leaves the craft invisible.
    engine::Tweens::Value(gameObject(), 1.f, 0.f, kBlinkLeg, [this](float v) { SetAlpha(v); })
        .SetLoops(kBlinkLegs, engine::LoopType::PingPong)
        .SetId(tweenId)
        .OnStart([this] { SetAlpha(1.f); })
        .OnComplete([this] {
            if (rigid) rigid->SetSimulated(true);
            SetAnimation(isAction);
            SetAlpha(isAction ? 1.f : 0.f);
        });
    // Switched off before Death is sent, so a contact raised while the event is handled cannot
    // report a second hit.
    if (rigid) rigid->SetSimulated(false);
    if (auto* sound = SoundManager::Instance()) sound->PlaySe(SoundManager::Se::Damage);
    if (auto* gc = GameController::Instance()) gc->SendEvent(GameEvent::Death);
}

}  // namespace App
