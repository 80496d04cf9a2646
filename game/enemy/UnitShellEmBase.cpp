/*
 * Flies an enemy shell from activation to its return to the pool. _ShellParam must be delivered
 * before Activated, which copies speed, direction and vitality out of it, so flight and hits
 * change only the copies. Each Update runs the flight, then the lifetime, and either can
 * invalidate the shell directly; a kill or game over goes through Dissapear, which waits for the
 * end of the frame.
 */
#include "game/enemy/UnitShellEmBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/flow/GameController.h"
#include "game/unit/Hit.h"
#include "game/pool/EffectManager.h"

namespace App {

void UnitShellEmBase::Awake() { _Rigid = GetComponent<engine::Rigidbody2D>(); }

void UnitShellEmBase::Prepare(Utility::HandBackFn handBack) {
    UnitBase::Prepare(std::move(handBack));
    _HitIDs.reserve(8);
}

void UnitShellEmBase::Setup() {
    _ActionGameOver = [this] { Dissapear(); };
}

void UnitShellEmBase::Activated() {
    UnitBase::Activated();
    _Speed = _ShellParam.Speed;
    _Dir = _ShellParam.Direction;
    _Life = 0.0f;
    _SpeedTimer = 0.0f;
    _Vitality = _ShellParam.Damage;
    _HitIDs.clear();
    _IsDissapearing = false;
    if (_Rigid) _Rigid->SetSimulated(true);
    FaceDirection();
    _Update = [this] { Fly(); };
}

void UnitShellEmBase::Update() {
    UnitBase::Update();
    // The flight above may already have ended this life by leaving the screen, so the lifetime
    // must not end it again.
    if (!_Finished || _IsDissapearing) return;
    _Life += engine::Time::deltaTime();
    if (_Life >= _ShellParam.Life) Invalidation();
}

void UnitShellEmBase::Move() {
    transform()->SetPosition(transform()->position() + _Dir * (_Speed * engine::Time::deltaTime()));
}

void UnitShellEmBase::Decelerate() {
    const ShellEmParameter& p = _ShellParam;
    if (!p.IsDeceleration || _SpeedTimer >= p.DecelerationSpeedSec) return;
    _SpeedTimer = std::min(_SpeedTimer + engine::Time::deltaTime(), p.DecelerationSpeedSec);
    // The fall is linear: with Speed 10, MinimumSpeed 4 and 2 seconds, half a second in gives t =
    // 0.25 and a speed of 8.5.
    const float t = p.DecelerationSpeedSec > 0.0f ? std::clamp(_SpeedTimer / p.DecelerationSpeedSec, 0.0f, 1.0f) : 1.0f;
    _Speed = p.Speed + (p.MinimumSpeed - p.Speed) * t;
}

void UnitShellEmBase::FaceDirection() {
    // The sprite's own up is its front: direction (0, 1) gives 90 - 90 = 0 degrees and (1, 0)
    // gives -90.
    transform()->SetRotationZ(std::atan2(_Dir.y, _Dir.x) * engine::kRad2Deg - 90.0f);
}

void UnitShellEmBase::Fly() {
    if (!_Finished) return;
    Move();
    Decelerate();
    FaceDirection();
    if (IsOuterScreen()) Invalidation();
}

CustomInteger UnitShellEmBase::OnDamage(const DamageParameter& param) {
    const HitOutcome hit = TakeHit(_Vitality, _HitIDs, param, param.Damage());
    if (!hit.Counted) return param.Damage();
    if (hit.Killed) {
        Dissapear();
        if (auto* gc = GameController::Instance()) gc->OnKill(_ShellParam.Score);
        EffectManager::Activate(EffectType::Kill, transform()->position(), nullptr);
    } else {
        EffectManager::Activate(EffectType::HitMark, engine::Vec3(param.HitPos()), nullptr);
    }
    // The rest goes back to the caller: 5 damage of which 3 was dealt leaves 2.
    return param.Damage() - hit.Dealt;
}

void UnitShellEmBase::Dissapear() {
    if (_Rigid) _Rigid->SetSimulated(false);
    // Further calls before the end of the frame stop here, so one return is queued.
    if (_IsDissapearing || !_Finished || !gameObject()->activeInHierarchy()) return;
    _IsDissapearing = true;
    CallEndOfFrame([this] {
        _IsDissapearing = false;
        Invalidation();
    });
}

}  // namespace App
