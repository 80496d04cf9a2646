#pragma once
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "engine/rx/Rx.h"
#include "engine/task/Routine.h"
#include "game/base/ActionBase.h"
#include "game/data/DataGame.h"
#include "game/data/DataLevelDesign.h"
#include "game/base/PhaseGaugeData.h"
#include "game/numbers/CustomInteger.h"

namespace engine {
class GameObject;
}

namespace App {

class GameController;

// Plays the phases of the current stage: creates each phase's template, sets the enemy
// multipliers, publishes the phase gauge and moves on when the phase's transition rule is met.
// Also selects and applies the phase skip at the start of a play, and spawns the bonus enemy.
class StageManager : public Utility::ActionBase {
public:
    std::shared_ptr<const DataLevelDesign> _AssetLevelDesign;
    std::shared_ptr<const DataGame> _DataGame;
    engine::Ref<engine::GameObject> _Phase;
    int _IndexPhase = 0;
    int _StageIndex = 0;
    float _PhaseSec = 0.f;
    View::PhaseGaugeData _PhaseGaugeData;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Enters phase _IndexPhase (nothing once it is past the last phase).
    void SetupPhase();
    // Two frames, then the next phase.
    engine::Routine ImmediatelyPhase();

    // RoundVitalRadix ^ round; a negative round means the stored progress round.
    CustomInteger GetRoundVitalRadix(int round = -1) const;
    CustomInteger GetRoundScoreRadix(int round = -1) const;

    // Per-play state, for the HUD and tests.
    const std::optional<PhaseSkipData>& PhaseSkipInForce() const { return phaseSkip_; }
    bool IsTransitionEnabled() const { return isTransition_; }
    bool IsBonusEnemyArmed() const { return bonusArmed_; }
    float BonusEnemyCountdown() const { return bonusCountdown_; }
    engine::GameObject* BonusEnemyInstance() const { return bonusEnemy_.get(); }
    int PhaseCount() const;

private:
    const LevelDesignData* Stage() const;
    const StageData* CurrentPhase() const;
    // The current phase is live, transitions are on and its rule is `type`.
    bool IsRuleActive(TransitionType type) const;
    void NextPhase();
    void PrepareStage();
    void ApplyPhaseSkip();
    void Stop();
    void ArmBonusEnemy();
    void BonusEnemyStep();
    int StoredRound() const;

    std::optional<PhaseSkipData> phaseSkip_;
    bool isTransition_ = false;
    engine::RoutineHandle immediately_;
    bool bonusArmed_ = false;
    float bonusCountdown_ = 0.f;
    engine::Ref<engine::GameObject> bonusEnemy_;
};

}  // namespace App
