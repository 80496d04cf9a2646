/*
 * Moves a stage from phase to phase. Init selects the phase skip, finds the boss phases and sets
 * the score floor; Play applies the skip, builds the first phase and arms the bonus enemy. After
 * that, the controller's score, boss and enemy streams, the frame time or a short routine call
 * NextPhase when the current phase's rule is met. GameOver and StageClear end this through Stop.
 * The flag isTransition_ gates the stream and time rules, and _IndexPhase says which phase they
 * are tested against.
 */
#include "game/flow/StageManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/save/SaveManager.h"
#include "game/base/Utility.h"
#include "game/flow/GameController.h"

namespace App {

namespace {

// Large integer times an authored factor; a factor that is negative or not finite counts as 0
// instead of raising the large integer's range error.
CustomInteger Scale(const CustomInteger& value, float factor) {
    if (!std::isfinite(factor) || factor < 0.f) factor = 0.f;
    return value * factor;
}

}  // namespace

int StageManager::StoredRound() const {
    auto* save = SaveManager::Instance();
    return save ? save->Game().ProgressRound : 0;
}

CustomInteger StageManager::GetRoundVitalRadix(int round) const {
    // A negative round stands for the stored one. The result is the radix to the power of the
    // round: radix 10 in round 2 gives 100, and round 0 gives 1.
    if (round < 0) round = StoredRound();
    round = std::min(round, SaveManager::kMaxRound);  // the multiplier stays bounded
    const int radix = _DataGame ? _DataGame->RoundVitalRadix : 1;
    return CustomInteger::Pow(CustomInteger(radix), CustomInteger(round));
}

CustomInteger StageManager::GetRoundScoreRadix(int round) const {
    if (round < 0) round = StoredRound();
    round = std::min(round, SaveManager::kMaxRound);
    const int radix = _DataGame ? _DataGame->RoundScoreRadix : 1;
    return CustomInteger::Pow(CustomInteger(radix), CustomInteger(round));
}

const LevelDesignData* StageManager::Stage() const {
    // The index comes from the controller's stream and the asset may be absent, so callers must
    // handle null. The pointer refers into the asset.
    if (!_AssetLevelDesign || _StageIndex < 0 ||
        _StageIndex >= static_cast<int>(_AssetLevelDesign->LevelDesign.size()))
        return nullptr;
    return &_AssetLevelDesign->LevelDesign[static_cast<std::size_t>(_StageIndex)];
}

int StageManager::PhaseCount() const {
    const auto* stage = Stage();
    return stage ? static_cast<int>(stage->Level.size()) : 0;
}

const StageData* StageManager::CurrentPhase() const {
    const auto* stage = Stage();
    if (!stage || _IndexPhase < 0 || _IndexPhase >= static_cast<int>(stage->Level.size())) return nullptr;
    return &stage->Level[static_cast<std::size_t>(_IndexPhase)];
}

// A true result also means that Stage() and CurrentPhase() are not null; the subscribers in Start
// rely on this and use both without a check.
bool StageManager::IsRuleActive(TransitionType type) const {
    if (!isTransition_) return false;
    const auto* phase = CurrentPhase();
    return phase && phase->Transition == type;
}

// After the last phase the index equals the phase count: SetupPhase returns at once, the last
// phase object stays, and CurrentPhase() is null, so no further rule fires.
void StageManager::NextPhase() {
    ++_IndexPhase;
    SetupPhase();
}

void StageManager::Start() {
    auto* gc = GameController::Instance();
    if (!gc) return;

    engine::Observable<GameStatus> status = gc->StreamStatus();
    engine::Observable<GameEvent> events = gc->StreamEvent();
    status.Where([](GameStatus s) { return s == GameStatus::Init; })
        .Subscribe([this](const GameStatus&) { PrepareStage(); })
        .AddTo(this);
    // Two subscriptions handle Play, and their order counts: this one moves _IndexPhase to the
    // skip's target before the next one builds the phase at that index.
    status.Where([](GameStatus s) { return s == GameStatus::Play; })
        .Subscribe([this](const GameStatus&) {
            isTransition_ = true;
            if (phaseSkip_) ApplyPhaseSkip();
        })
        .AddTo(this);
    status.Where([](GameStatus s) { return s == GameStatus::Play; })
        .Subscribe([this](const GameStatus&) {
            SetupPhase();
            ArmBonusEnemy();
        })
        .AddTo(this);
    status.Where([](GameStatus s) { return s == GameStatus::GameOver; })
        .Subscribe([this](const GameStatus&) { Stop(); })
        .AddTo(this);
    events.Where([](GameEvent e) { return e == GameEvent::StageClear; })
        .Subscribe([this](const GameEvent&) { Stop(); })
        .AddTo(this);

    engine::Observable<CustomInteger> score = gc->StreamScore();
    score.Subscribe([this](const CustomInteger& value) {
             if (!IsRuleActive(TransitionType::Score)) return;
             const auto* stage = Stage();
             // The target is round factor times Amount times the stage's rate: 10 x 50 x 2 = 1000.
             // A score is compared with the phase current at that moment; if it also exceeds the
             // following target, that phase waits for the next score change.
             const CustomInteger target = Scale(Scale(GetRoundScoreRadix(), CurrentPhase()->Amount), stage->ScoreRate);
             if (value >= target) NextPhase();
         })
        .AddTo(this);
    engine::Observable<float> boss = gc->StreamBossVitality();
    boss.Subscribe([this](const float& rate) {
            // Here Amount is a vitality rate, compared with the sum over all bosses. In Score
            // phases it is a base score, in Time phases a number of seconds.
            if (IsRuleActive(TransitionType::BossVitality) && rate <= CurrentPhase()->Amount) NextPhase();
        })
        .AddTo(this);
    engine::Observable<int> enemies = gc->StreamPhaseEnemyNum();
    enemies.Subscribe([this](const int& count) {
               if (IsRuleActive(TransitionType::AllKillInPhase) && count <= 0) NextPhase();
           })
        .AddTo(this);
    engine::Observable<int> stageIndex = gc->StreamStageIndex();
    stageIndex.Subscribe([this](const int& index) { _StageIndex = index; }).AddTo(this);
}

void StageManager::Update() {
    Utility::ActionBase::Update();
    if (IsRuleActive(TransitionType::Time)) {
        // Time runs in Time phases only, and SetupPhase sets it back to 0, so any excess is not
        // carried into the next phase.
        _PhaseSec += engine::Time::deltaTime();
        if (_PhaseSec >= CurrentPhase()->Amount) NextPhase();
    }
}

void StageManager::OnDestroy() {
    if (auto* phase = _Phase.get()) engine::Destroy(phase);
    if (auto* bonus = bonusEnemy_.get()) engine::Destroy(bonus);
}

void StageManager::PrepareStage() {
    auto* gc = GameController::Instance();
    _IndexPhase = 0;
    phaseSkip_.reset();
    const auto* stage = Stage();
    if (!stage) return;

    // The skip of the largest reached PhaseNo (its first entry).
    auto* save = SaveManager::Instance();
    // Turns the stored 0-based index into a phase number: index 4 is phase 5, so of skips for
    // phases 3, 5 and 8 the one for 5 is taken. This must be read before the gauge is published
    // below, since the controller's subscriber then stores the gauge's index 0 over it.
    const int reachedPhaseNo = save ? save->Game().ProgressPhaseIndex + 1 : 1;
    const PhaseSkipData* best = nullptr;
    for (const auto& skip : stage->PhaseSkip)
        if (skip.PhaseNo <= reachedPhaseNo && (!best || skip.PhaseNo > best->PhaseNo)) best = &skip;
    // A copy, because ApplyPhaseSkip writes the computed score into it and the asset is read-only.
    if (best) phaseSkip_ = *best;

    // Boss phases: the first BossVitality phase, then the first later Immediately phase.
    _PhaseGaugeData.CurrentPhaseIndex = 0;
    _PhaseGaugeData.BossPhaseIndex.clear();
    // For the transitions Score, BossVitality, Score, Immediately the result is 1 and 3. An
    // Immediately phase before the first boss does not count, and after two entries nothing more
    // is added.
    for (std::size_t i = 0; i < stage->Level.size(); ++i) {
        auto& boss = _PhaseGaugeData.BossPhaseIndex;
        const TransitionType t = stage->Level[i].Transition;
        if (boss.empty() && t == TransitionType::BossVitality) boss.push_back(static_cast<int>(i));
        else if (boss.size() == 1 && t == TransitionType::Immediately) boss.push_back(static_cast<int>(i));
    }
    if (gc) gc->SetPhaseGauge(_PhaseGaugeData);

    // SkipNo is a 1-based phase number, so 4 starts at index 3.
    const int start = phaseSkip_ ? phaseSkip_->SkipNo - 1 : 0;
    const auto& bossIndex = _PhaseGaugeData.BossPhaseIndex;
    if (std::find(bossIndex.begin(), bossIndex.end(), start) != bossIndex.end()) {
        if (gc) gc->SetLowestScore(std::nullopt);  // the boss sets it when it starts
        return;
    }
    // The first Score phase from the start onwards gives the floor, to which ConfirmParameter
    // raises a lower final score.
    for (int i = std::max(start, 0); i < static_cast<int>(stage->Level.size()); ++i) {
        const auto& phase = stage->Level[static_cast<std::size_t>(i)];
        if (phase.Transition != TransitionType::Score) continue;
        if (gc) gc->SetLowestScore(Scale(Scale(GetRoundScoreRadix(), stage->ScoreRate), phase.Amount));
        break;
    }
}

void StageManager::ApplyPhaseSkip() {
    auto& skip = *phaseSkip_;
    skip.Score = CustomInteger(0);
    // The caller has checked that a skip exists. The index is set here, before the phase is built
    // in the same Play.
    _IndexPhase = std::max(skip.SkipNo - 1, 0);
    const auto* stage = Stage();
    const int count = PhaseCount();
    // The index of the phase just before the start. From there the search goes backwards to the
    // nearest Score phase, whose target becomes the score of the skipped part. With SkipNo 4 it
    // begins at index 2; with SkipNo 1 it is -1 and the score stays 0.
    const int from = skip.SkipNo - 2;
    if (stage && from >= 0 && from < count) {
        for (int i = from; i >= 0; --i) {
            const auto& phase = stage->Level[static_cast<std::size_t>(i)];
            if (phase.Transition != TransitionType::Score) continue;
            skip.Score = Scale(Scale(GetRoundScoreRadix(), phase.Amount), stage->ScoreRate);
            break;
        }
    }
    if (auto* gc = GameController::Instance()) gc->SetPhaseSkip(skip);
}

void StageManager::SetupPhase() {
    const auto* stage = Stage();
    if (!stage || _IndexPhase < 0 || _IndexPhase >= static_cast<int>(stage->Level.size())) return;
    const StageData& s = stage->Level[static_cast<std::size_t>(_IndexPhase)];

    // The old phase object goes before the new one is created, so the manager holds one at a time.
    // A phase without a template leaves none.
    if (auto* old = _Phase.get()) engine::Destroy(old);
    _Phase = s.PhaseTemplate ? s.PhaseTemplate.Instantiate(nullptr) : nullptr;

    if (auto* gc = GameController::Instance()) {
        const float vitality = s.VitalityRate * stage->VitalityRate;
        const float score = s.ScoreRate * stage->ScoreRate;
        // Phase rate, stage rate and round factor multiply: 1.5 x 2 x 10 = 30. The lower limit of
        // 1 keeps very small or invalid rates from reducing enemies to nothing.
        gc->SetEnemyVitilityRate(CustomInteger::Max(Scale(GetRoundVitalRadix(), vitality), CustomInteger(1)));
        gc->SetEnemyScoreRate(CustomInteger::Max(Scale(GetRoundScoreRadix(), score), CustomInteger(1)));
        gc->SetIsAllKillPhase(s.Transition == TransitionType::AllKillInPhase);
        _PhaseSec = 0.f;
        _PhaseGaugeData.CurrentPhaseIndex = _IndexPhase;
        // Publishing the gauge also makes the controller store this phase as progress, unless the
        // stage is already cleared.
        gc->SetPhaseGauge(_PhaseGaugeData);
    } else {
        _PhaseSec = 0.f;
        _PhaseGaugeData.CurrentPhaseIndex = _IndexPhase;
    }

    if (s.Transition == TransitionType::Immediately) {
        // A routine still waiting from an earlier phase would advance the index a second time.
        immediately_.Stop();
        immediately_ = StartRoutine(ImmediatelyPhase());
    }
}

engine::Routine StageManager::ImmediatelyPhase() {
    // Gives the phase two frames of existence before the next one replaces it.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    NextPhase();
}

void StageManager::Stop() {
    // Cleared first, so that values changing while the objects are removed cannot trigger another
    // phase.
    isTransition_ = false;
    bonusArmed_ = false;
    bonusCountdown_ = 0.f;
    SetNothing();
    if (auto* phase = _Phase.get()) engine::Destroy(phase);
    _Phase = nullptr;
    if (auto* bonus = bonusEnemy_.get()) engine::Destroy(bonus);
    bonusEnemy_ = nullptr;
    // The routine does not look at isTransition_, so it has to be stopped separately or it would
    // build a new phase after the end.
    immediately_.Stop();
}

// Bonus enemy. Plays are counted in the stored BonusEnemyInterval; once it reaches FirstCount
// (before the first encounter) or Interval (after it), the play is armed with a countdown drawn
// uniformly from [AppearStartSec, AppearEndSec] of play time. At 0 the bonus enemy appears in the
// first phase that allows one.
void StageManager::ArmBonusEnemy() {
    bonusArmed_ = false;
    auto* save = SaveManager::Instance();
    if (!_DataGame || !save || _DataGame->BonusEnemy.Generatores.empty()) return;
    const auto& bonus = _DataGame->BonusEnemy;
    auto& game = save->Game();
    // The count returns to 0 when a bonus enemy appears, not when a play is armed. With FirstCount
    // 3 the third play is armed, and if no enemy appears in it, so is the fourth.
    game.BonusEnemyInterval += 1.f;
    const int needed = game.BonusEnemyEncount ? bonus.Interval : bonus.FirstCount;
    if (game.BonusEnemyInterval < static_cast<float>(needed)) return;

    // Accepts the two limits in either order.
    const float lo = std::min(bonus.AppearStartSec, bonus.AppearEndSec);
    const float hi = std::max(bonus.AppearStartSec, bonus.AppearEndSec);
    // The draw is made in hundredths of a second: limits 5 and 8 give 300 steps, hence 301
    // possible values from 5.00 to 8.00.
    const int steps = static_cast<int>(std::lround((hi - lo) * 100.f));
    bonusCountdown_ = std::max(lo, 0.f) + (steps > 0 ? Utility::GetRandom(steps + 1) / 100.f : 0.f);
    bonusArmed_ = true;
    _Update = [this] { BonusEnemyStep(); };
}

void StageManager::BonusEnemyStep() {
    if (!bonusArmed_ || !isTransition_) return;
    // Held at 0 once it has run out, so the enemy waits there until a phase allows it.
    bonusCountdown_ = std::max(bonusCountdown_ - engine::Time::deltaTime(), 0.f);
    if (bonusCountdown_ > 0.f) return;
    const auto* phase = CurrentPhase();
    if (!phase || !phase->IsBonusEnemy || !_DataGame) return;

    // Disarmed before the enemy is created, which limits a play to one.
    bonusArmed_ = false;
    SetNothing();
    const auto& generators = _DataGame->BonusEnemy.Generatores;
    if (generators.empty()) return;
    const auto& pick = generators[static_cast<std::size_t>(Utility::GetRandom(static_cast<int>(generators.size())))];
    bonusEnemy_ = pick.Instantiate(nullptr);
    if (auto* save = SaveManager::Instance()) {
        save->Game().BonusEnemyInterval = 0.f;
        save->Game().BonusEnemyEncount = true;
    }
}

}  // namespace App
