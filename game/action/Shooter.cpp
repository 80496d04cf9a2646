/*
 * Fires enemy shells in timed volleys as an order. Starting resets the counters and defers the
 * first volley to the next frame; a timer then repeats it while a check in Update waits for the
 * end. Each shot takes a shell from the shared pool, fills in its parameters and settles how it
 * gets back.
 */
#include "game/action/Shooter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/base/Utility.h"
#include "game/pool/IPooler.h"
#include "game/pool/PoolManager.h"

namespace App::Action {

namespace {
constexpr int kShellPoolNum = 10;
}

Shooter::Shooter() : _UpdateEx(&Utility::Nothing) {}

void Shooter::Start() { SetupPool(); }

void Shooter::SetupPool() {
    // A pool that still exists is kept, so calling this from start, order and shot is cheap; a
    // destroyed one is looked up again.
    if (_Pooler && !_Pooler->IsDestroyed()) return;
    if (!IsValid()) return;
    if (auto* pm = PoolManager::Find("Pooler/ShellEnemy")) _Pooler = pm->Setup(_ShellTemplate, kShellPoolNum);
}

void Shooter::Update() {
    ActionOrder::Update();
    if (_UpdateEx) _UpdateEx();
}

void Shooter::SetDelivaryShellParameter(const ShellEmParameter& param) {
    _ShellVitality = param.Damage;
    _ShellScore = param.Score;
}

engine::Observable<engine::Unit> Shooter::OnShot() {
    if (!_StreamShot) _StreamShot = std::make_unique<engine::Subject<engine::Unit>>();
    return _StreamShot->AsObservable();
}

void Shooter::StartAction() {
    if (!enabled()) return;
    _IsFinishedActionOrder = false;
    // An order with no template or pattern reports done at once, so whoever polls it is not kept
    // waiting.
    if (!IsValid()) {
        Done();
        return;
    }
    SetupPool();
    _Loop = _LoopCount;
    _Source._DelayCount = 0;
    NextFrameAction([this] {
        Volley();
        // With _LoopCount 3 the first volley leaves _Loop at 2, so the timer adds two more; with 1
        // no timer is set. With 0 _Loop is ignored.
        if (_LoopCount == 0 || _Loop > 0)
            IntervalAction(_Interval, [this] {
                if (_LoopCount == 0 || _Loop > 0) Volley();
            }, false);
        _UpdateEx = [this] { EndCheck(); };
    });
}

void Shooter::Volley() {
    // The pattern is read in place (it is authored data, not changed in play).
    _Source.Shot(this, _ListAtk, [this](engine::Vec2 dir, const RadialData& e) { Shoot(dir, e); });
    if (_LoopCount > 0) --_Loop;
    if (_StreamShot) _StreamShot->OnNext(engine::Unit{});
}

void Shooter::EndCheck() {
    // Delayed shots outlast the last volley, so the order stays open until they are out too.
    if (_LoopCount > 0 && _Loop <= 0 && _Source.IsFinish()) {
        Done();
        _UpdateEx = &Utility::Nothing;
    }
}

void Shooter::Shoot(engine::Vec2 direction, const RadialData& entry) {
    SetupPool();
    if (!_Pooler || _Pooler->IsDestroyed()) return;
    engine::GameObject* shell = _Pooler->Get(false);
    if (!shell) return;
    ShellEmParameter p;
    p.Damage = _ShellVitality;
    p.Score = _ShellScore;
    p.Direction = {direction.x, direction.y, 0.0f};
    p.Life = _Life;
    p.Speed = entry.Speed;
    p.IsDeceleration = entry.IsDeceleration;
    p.MinimumSpeed = entry.MinimumSpeed;
    p.DecelerationSpeedSec = entry.DecelerationSpeedSec;
    shell->transform()->SetPosition(transform()->position());
    if (auto* d = shell->GetComponent<IDeliveryShellEmParameter>()) d->SetDelivaryShellParameter(p);
    // A shell of the shared pool comes back with the pool's hand-back (given as the pool built it,
    // or made here on its first shot).
    auto* unit = shell->GetComponent<Utility::IPooler>();
    // When this returns false the unit is given a fresh hand-back; a shell without a unit has
    // nothing to keep it, so it is handed back at once.
    if (unit && unit->Reactivation()) return;
    auto release = _Pooler->HandBack(shell);
    if (unit) unit->Activation(std::move(release));
    else release();
}

}  // namespace App::Action
