/*
 * Fills a gauge from the count of destroyed enemies and runs one special attack at a time. Setup
 * subscribes to the game's streams; a SpecialAttack event leads to StartSpecial, which passes the
 * subclass's Shot a callback that ends in Finish. isPlayable is true in between and keeps both
 * enemy counts and further starts out. Finish then takes the current count as the new zero and
 * works out the next fill.
 */
#include "game/weapon/UnitWeaponSpBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/flow/GameController.h"
#include "game/pool/IPooler.h"

namespace App {

// With GaugeEnemyNum 10 and rates 1.5 and 2, use counts 0, 1, 2 and 3 give 10, 15, 20 and 10.
// Missing records give 0, which OnCrashedCount shows as an empty gauge.
float UnitWeaponSpBase::GetMaxValue() const {
    if (!_WeaponParam || !_WeaponParam->Special()) return 0.f;
    const SpecialData& sp = *_WeaponParam->Special();
    const float n = float(sp.GaugeEnemyNum);
    const int k = _SpUseCount - 1;
    if (k < 0) return n;
    if (k < int(sp.GaugeCountRate.size())) return std::ceil(sp.GaugeCountRate[std::size_t(k)] * n);
    return n;
}

void UnitWeaponSpBase::SetupPooler() {
    if (!_WeaponParam || !_WeaponParam->Special() || !_WeaponParam->SpShell()) return;
    _Pooleres = std::make_shared<Utility::Pooler>(_WeaponParam->Special()->ShellTemplate, ShellContainer(),
                                                  _WeaponParam->SpShell()->PoolNum);
}

void UnitWeaponSpBase::SetGauge(float v) {
    if (auto* gc = GameController::Instance()) gc->SetWeaponGauge(v);
}

void UnitWeaponSpBase::Setup() {
    UnitWeaponBase::Setup();
    isGameOver = false;
    isPlayable = false;
    em = 0;
    max = GetMaxValue();
    auto* gc = GameController::Instance();
    if (!gc) return;
    gc->StreamStatus()
        .Where([](const GameStatus& s) { return s == GameStatus::GameOver; })
        .Subscribe([this](const GameStatus&) {
            // Stays set until the next Setup, so a special still running at game over ends in
            // Finish without an event or a new use count.
            isGameOver = true;
            em = 0;
            _SpUseCount = 0;
        })
        .AddTo(this);
    gc->StreamEvent()
        .Where([](const GameEvent& e) { return e == GameEvent::SpecialAttack; })
        .Subscribe([this](const GameEvent&) { StartSpecial(); })
        .AddTo(this);
    gc->StreamCrashedEnemyCount().Subscribe([this](const int& c) { OnCrashedCount(c); }).AddTo(this);
    gc->StreamPhaseSkip()
        .Subscribe([this](const PhaseSkipData& skip) {
            _SpUseCount = skip.SpGaugeUsed;
            // The fill depends on _SpUseCount, so it has to be worked out again after the skip
            // changes it.
            max = GetMaxValue();
        })
        .AddTo(this);
}

void UnitWeaponSpBase::OnCrashedCount(int c) {
    if (isPlayable) return;
    // em is the enemy count at which this fill began: 12 destroyed, em 5 and max 10 show 0.7.
    SetGauge(max == 0.f ? 0.f : std::clamp(float(c - em) / max, 0.f, 1.f));
}

void UnitWeaponSpBase::StartSpecial() {
    // One special at a time; none once the play is over.
    if (isPlayable || isGameOver || !_WeaponParam || !_WeaponParam->SpShell() || !_Pooleres) return;
    isPlayable = true;
    const float life = _WeaponParam->SpShell()->Life;
    timer = life;
    // Set before Shot so that a subclass can put its own _Update in place.
    _Update = [this, life] {
        timer = std::max(timer - engine::Time::deltaTime(), 0.f);
        SetGauge(life > 0.f ? timer / life : 0.f);
    };
    if (auto* sound = SoundManager::Instance()) sound->PlaySe(ShotSe());
    engine::Ref<UnitWeaponSpBase> self(this);
    // Shared by all copies of the callback, so only the first call reaches Finish.
    auto done = std::make_shared<bool>(false);
    Shot([self, done] {
        if (*done) return;
        *done = true;
        if (auto* sp = self.get()) sp->Finish();
    });
}

void UnitWeaponSpBase::Finish() {
    isPlayable = false;
    if (isGameOver) return;
    auto* gc = GameController::Instance();
    if (gc) gc->SendEvent(GameEvent::SpecialAttackFinished);
    SetGauge(0.f);
    // Enemies destroyed during the special are in this count, so they don't help the next fill.
    em = gc ? gc->CrashedEnemyCount() : 0;
    _SpUseCount += 1;
    max = GetMaxValue();
    SetNothing();
}

// Reads _WeaponParam without a test; StartSpecial has checked it and the shell record before Shot
// runs.
ShellParameterPtr UnitWeaponSpBase::MakeSpShellParameter(const Vec3& direction) const {
    auto p = std::make_shared<ShellParameter>();
    p->SetDamage(_WeaponParam->SpDamage());
    p->SetData(_WeaponParam->SpShell());
    p->SetDirection(direction);
    return p;
}

void UnitWeaponSpBase::ActivateShell(engine::GameObject* shell, std::function<void()> then) {
    auto* unit = shell->GetComponent<Utility::IPooler>();
    if (!unit) {
        // Not a pooled shell (broken content): the special must still end.
        if (then) then();
        return;
    }
    // Held weakly so a flying shell doesn't keep the pool alive; if the pool is gone by the end,
    // the shell is destroyed instead of returned.
    std::weak_ptr<Utility::Pooler> pool = _Pooleres;
    engine::Ref<engine::GameObject> ref(shell);
    engine::Ref<UnitWeaponSpBase> self(this);
    unit->Activation([pool, ref, self, then = std::move(then)] {
        if (auto* g = ref.get()) {
            if (auto p = pool.lock()) p->Free(g);
            else engine::Destroy(g);
            g->transform()->SetLocalScale({1.f, 1.f, 1.f});
        }
        if (self.get() && then) then();
    });
}

}  // namespace App
