#pragma once
#include <functional>

#include "game/sound/SoundManager.h"
#include "game/weapon/UnitWeaponBase.h"

namespace App {

// The special weapon of the main slot: fills the special gauge from destroyed enemies, runs its
// attack on GameEvent::SpecialAttack, drains the gauge meanwhile and publishes
// SpecialAttackFinished when its last shell has ended (unless the play is over by then).
class UnitWeaponSpBase : public UnitWeaponBase {
public:
    // Specials used so far in this play (phase skip sets it when a play starts later in a stage).
    int _SpUseCount = 0;

    // Destructions needed for the current fill: GaugeEnemyNum for the first, then
    // ceil(GaugeCountRate[k] * GaugeEnemyNum) for use k + 1, and GaugeEnemyNum again once the table
    // is exhausted.
    float GetMaxValue() const;

    bool IsPlayable() const { return isPlayable; }
    bool IsGameOver() const { return isGameOver; }
    int Em() const { return em; }
    float Max() const { return max; }
    float Timer() const { return timer; }

protected:
    void SetupPooler() override;
    void Setup() override;
    // Fires the special; `cbFinished` runs once when its last shell has finished.
    virtual void Shot(std::function<void()> cbFinished) = 0;
    // The sound of the attack, played as it starts.
    virtual SoundManager::Se ShotSe() const = 0;

    // Orders of one special shell flying along `direction`.
    ShellParameterPtr MakeSpShellParameter(const Vec3& direction) const;
    // Activates a shell of the special's pool: when it ends it returns to the pool (unit scale),
    // then `then` runs, unless the special weapon is gone by then.
    void ActivateShell(engine::GameObject* shell, std::function<void()> then);
    static void SetGauge(float v);

    bool isPlayable = false;
    bool isGameOver = false;
    int em = 0;
    float max = 0.f;
    float timer = 0.f;

private:
    void StartSpecial();
    void Finish();
    void OnCrashedCount(int c);
};

}  // namespace App
