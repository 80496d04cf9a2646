/*
 * Gives enemies their shared life: vitality and score are fixed once per life from the data record
 * and the controller's rates, hits are taken through TakeHit, and the unit leaves by death, game
 * over or the screen watch. These ways out all end in Invalidation, whose PreInvalidation step
 * resets the per-life state for the pool. SetDataEnemy has to be called before the values are
 * fixed, since vitality and score are not worked out again in that life.
 */
#include "game/unit/UnitEnemyBase.h"

#include <algorithm>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/flow/GameController.h"
#include "game/unit/Hit.h"
#include "game/pool/EffectManager.h"
#include "game/sound/SoundManager.h"

namespace App {

namespace {
// Direct children are tried first, then the transform's own Find, then the whole tree below, so a
// Body close to the root wins over a deeper one.
engine::GameObject* FindBody(engine::GameObject* go) {
    for (auto* c : go->transform()->children())
        if (c->gameObject()->name() == "Body") return c->gameObject();
    if (auto* t = go->transform()->Find("Body")) return t->gameObject();
    // Pushed in reverse so that the first child is on top of the stack, which makes the walk
    // depth-first in child order.
    std::vector<engine::Transform*> stack(go->transform()->children().rbegin(), go->transform()->children().rend());
    while (!stack.empty()) {
        auto* t = stack.back();
        stack.pop_back();
        if (t->gameObject()->name() == "Body") return t->gameObject();
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}
}  // namespace

void UnitEnemyBase::Awake() {
    _Rigid = GetComponent<engine::Rigidbody2D>();
    _Body = FindBody(gameObject());
    _HitIDs.reserve(kHitIdRoom);
}

void UnitEnemyBase::Prepare(Utility::HandBackFn handBack) {
    UnitBase::Prepare(std::move(handBack));
    _HitIDs.reserve(kHitIdRoom);
}

const EnemyData* UnitEnemyBase::_Data() const {
    auto data = std::dynamic_pointer_cast<const DataEnemy>(_Asset);
    if (!data) return nullptr;
    // Any number from 0 up set by SetDataEnemy overrides _DataNo; -1 means no override.
    return data->Find(_DataNoEx >= 0 ? _DataNoEx : _DataNo);
}

void UnitEnemyBase::SetIsDivisionType(bool v) { _IsDivisionType = v; }

void UnitEnemyBase::SetBodySimulated(bool on) {
    if (_Rigid) _Rigid->SetSimulated(on);
}

void UnitEnemyBase::Setup() {
    _ActionGameOver = [this] { Dissapear(true); };
}

void UnitEnemyBase::HideBody() {
    if (!_Body) return;
    // Only the alpha changes, and nothing in this class raises it again.
    if (auto* sr = _Body->GetComponent<engine::SpriteRenderer>()) sr->SetColor(sr->color().WithAlpha(0.0f));
}

void UnitEnemyBase::Activated() {
    UnitBase::Activated();
    // A division-type unit starts with its physics body switched off, so SetIsDivisionType must
    // come before activation to have this effect.
    SetBodySimulated(!_IsDivisionType);
    SetFixedParameter();
    // Shot ids count per life. Clearing keeps the reserved room, so a reused unit does not have to
    // allocate it again.
    _HitIDs.clear();
    HideBody();
}

void UnitEnemyBase::SetFixedParameter() {
    // GetEnemyParameter can get here before Activated does; the flag then keeps the activation
    // from working the values out a second time.
    if (_IsSetupValue) return;
    const EnemyData* d = _Data();
    auto* gc = GameController::Instance();
    const CustomInteger vr = gc ? gc->EnemyVitilityRate() : CustomInteger(1);
    const CustomInteger sr = gc ? gc->EnemyScoreRate() : CustomInteger(1);
    // A rate of 3 and a record Vitality of 20 give 60. Without a record the result is 0, so IsDead
    // is true and TakeHit counts no hits.
    _VitalityMax = vr * CustomInteger(d ? d->Vitality : 0);
    _Vitality = _VitalityMax;
    _Score = sr * CustomInteger(d ? d->Score : 0);
    _IsSetupValue = true;
}

float UnitEnemyBase::VitalityRate() const {
    if (_VitalityMax <= 0) return 0.0f;
    return CustomInteger::Rate(_Vitality, _VitalityMax);
}

CustomInteger UnitEnemyBase::OnDamage(const DamageParameter& param) { return ApplyDamage(param); }

engine::Vec3 UnitEnemyBase::BodyPosition() const { return _Body ? _Body->transform()->position() : transform()->position(); }

void UnitEnemyBase::Die(engine::Vec3 at) {
    EffectManager::Activate(EffectType::Kill, at, nullptr);
    if (auto* sound = SoundManager::Instance()) sound->PlaySe(SoundManager::Se::EnemyDie);
}

CustomInteger UnitEnemyBase::ApplyDamage(const DamageParameter& param) {
    const HitOutcome hit = TakeHit(_Vitality, _HitIDs, param, HitCost(param));
    // The shot passes with its full damage when the unit is already dead or was hit by this id
    // before. For a counted hit with the default HitCost and PassesOn, 50 damage against 30
    // vitality deals 30, kills, and passes on 20.
    if (!hit.Counted) return param.Damage();
    if (hit.Killed) {
        Dissapear(false);
        if (auto* gc = GameController::Instance()) gc->OnKill(_Score, Worth());
        Die(BodyPosition());
    } else {
        EffectManager::Activate(EffectType::HitMark, engine::Vec3(param.HitPos()), nullptr);
        if (auto* sound = SoundManager::Instance()) sound->PlaySe(SoundManager::Se::Hit);
    }
    NotifyDamage();
    return PassesOn(param, hit.Dealt);
}

void UnitEnemyBase::Dissapear(bool immediate) {
    SetBodySimulated(false);
    _IsDivisionType = false;
    // Simulation is already off by now, even for an inactive unit, but such a unit is not
    // invalidated again.
    if (!gameObject()->activeSelf() || !gameObject()->activeInHierarchy()) return;
    if (immediate) {
        Invalidation();
    } else {
        CallEndOfFrame([this] { Invalidation(); });
    }
}

void UnitEnemyBase::PreInvalidation() {
    SetBodySimulated(false);
    _IsDivisionType = false;
    // The override lasts one life: a unit brought back through Reactivation uses _DataNo unless
    // SetDataEnemy is called again.
    _DataNoEx = -1;
    _IsSetupValue = false;
    // Tweens are cancelled per object, so the body needs its own call; otherwise one could run on
    // into the unit's next life.
    engine::Tweens::Cancel(gameObject(), false);
    if (_Body) engine::Tweens::Cancel(_Body.get(), false);
}

EnemyParameter UnitEnemyBase::GetEnemyParameter(bool isUseExParameter) {
    // Makes sure the maximum and score exist even if the unit has not been activated yet.
    SetFixedParameter();
    const EnemyData* d = _Data();
    float vr = 1.0f, sr = 1.0f;
    if (isUseExParameter && d) {
        vr = d->ShellVitalityRateEx;
        sr = d->ShellScoreRateEx;
    }
    const float svr = d ? d->ShellVitalityRate : 0.0f;
    const float ssr = d ? d->ShellScoreRate : 0.0f;
    // Based on the maximum, not on the vitality left: 60 with a shell rate of 0.5 gives 30, and an
    // Ex rate of 2 makes it 60. Without a record both values are 0.
    return {(_VitalityMax * svr) * vr, (_Score * ssr) * sr};
}

void UnitEnemyBase::InstallScreenWatch(bool skipWhileDivision) {
    // The watch state lives on the unit, so the step captures `this` alone and stays inside the
    // std::function; each install starts it afresh.
    _ScreenWatchInner = false;
    _ScreenWatchSkipDivision = skipWhileDivision;
    _Update = [this] { StepScreenWatch(); };
}

void UnitEnemyBase::StepScreenWatch() {
    if (_ScreenWatchSkipDivision && _IsDivisionType) return;
    const bool out = IsOuterScreen();
    // Being outside counts only after the unit has been inside once, so an enemy that starts off
    // screen can still fly in. The dead zone removes it either way, and neither path reports a
    // kill.
    if (IsDeadZone() || (_ScreenWatchInner && out)) {
        Invalidation();
    } else if (!_ScreenWatchInner && !out) {
        _ScreenWatchInner = true;
    }
}

void UnitEnemyBase::SetDataEnemy(int no) { _DataNoEx = no; }

}  // namespace App
