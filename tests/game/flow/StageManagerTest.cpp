#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "tests/game/flow/FlowFixture.h"

namespace flowtest {
namespace {

using App::CustomInteger;
using App::GameStatus;
using T = App::TransitionType;

class StageManagerTest : public FlowTest {};

TEST_F(StageManagerTest, ScoreTargetScalesWithRoundThenStageRate) {
    // Round 2, radix 10: 100 x 500 = 50,000, then x 1.5 = 75,000.
    SetStage({Phase(T::Score, 500.f), Phase(T::Score, 1e9f)}, {}, 1.f, 1.5f);
    MakeSave()->Game().ProgressRound = 2;
    MakeScene();
    Step();
    Play();
    gc->AddScore(CustomInteger(74999));
    EXPECT_EQ(PhaseIndex(), 0);
    gc->AddScore(CustomInteger(1));
    EXPECT_EQ(PhaseIndex(), 1);
}

TEST_F(StageManagerTest, TransitionsWaitForPlayAndTheValuesNextChange) {
    SetStage({Phase(T::Score, 100.f), Phase(T::BossVitality, 0.5f), Phase(T::AllKillInPhase), Phase(T::Score, 1e9f)});
    MakeSave();
    MakeScene();
    Step();
    // Before Play nothing moves.
    gc->AddScore(CustomInteger(500));
    EXPECT_EQ(PhaseIndex(), 0);
    Play();
    EXPECT_EQ(PhaseIndex(), 0);  // the score already past the target waits for its next change

    // Conditions already true when a phase begins are acted on at the value's next change.
    gc->SetBossVitalityRate(7, 0.3f);
    gc->SetPhaseEnemyNum(0);
    gc->AddScore(CustomInteger(1));
    ASSERT_EQ(PhaseIndex(), 1);  // BossVitality, with 0.3 <= 0.5 already
    Step(3);
    EXPECT_EQ(PhaseIndex(), 1);
    gc->SetBossVitalityRate(7, 0.6f);
    EXPECT_EQ(PhaseIndex(), 1);
    gc->SetBossVitalityRate(7, 0.5f);
    ASSERT_EQ(PhaseIndex(), 2);  // AllKillInPhase, count already 0
    EXPECT_TRUE(gc->IsAllKillPhase());
    Step(3);
    EXPECT_EQ(PhaseIndex(), 2);
    gc->SetPhaseEnemyNum(2);
    EXPECT_EQ(PhaseIndex(), 2);
    gc->SetPhaseEnemyNum(0);
    EXPECT_EQ(PhaseIndex(), 3);
    EXPECT_FALSE(gc->IsAllKillPhase());
}

TEST_F(StageManagerTest, TimePhaseOfTenSecondsAdvancesOnTheHundredthFrameOfATenth) {
    SetStage({Phase(T::Time, 10.f), Phase(T::Score, 1e9f)});
    MakeSave();
    MakeScene();
    Step();
    Play();
    Step(99, 0.1f);
    EXPECT_EQ(PhaseIndex(), 0);
    Step(1, 0.1f);
    EXPECT_EQ(PhaseIndex(), 1);
}

TEST_F(StageManagerTest, ImmediatelyPhasesRunTwoFramesAndTheLastStays) {
    SetStage({Phase(T::Immediately), Phase(T::BossVitality, 0.f), Phase(T::Immediately)});
    MakeSave();
    MakeScene();
    Step();
    Play();
    EXPECT_EQ(PhaseIndex(), 0);
    Step();
    EXPECT_EQ(PhaseIndex(), 0);
    Step();
    EXPECT_EQ(PhaseIndex(), 1);
    gc->SetBossVitalityRate(1, 0.f);
    EXPECT_EQ(PhaseIndex(), 2);
    Step(2);
    // Past the end: the last phase stays and every rule stops.
    EXPECT_EQ(sm->_IndexPhase, 3);
    EXPECT_EQ(PhaseIndex(), 2);
    const auto published = gauges.size();
    Step(5);
    EXPECT_EQ(gauges.size(), published);
}

TEST_F(StageManagerTest, GameOverWithinTwoFramesOfAnImmediatelyPhaseEntersNoFurtherPhase) {
    SetStage({Phase(T::Immediately), Phase(T::Score, 1e9f)});
    MakeSave();
    MakeScene();
    Step();
    Play();
    Step();
    gc->SendStatus(GameStatus::GameOver);
    const auto published = gauges.size();
    Step(4);
    EXPECT_EQ(sm->_IndexPhase, 0);
    EXPECT_EQ(gauges.size(), published);
    EXPECT_FALSE(sm->IsTransitionEnabled());
}

TEST_F(StageManagerTest, PhaseTemplatesAreCreatedAndDestroyedWithThePlay) {
    engine::InitAssets(engine::Resources::DefaultRoot());
    auto a = Phase(T::Score, 10.f);
    a.PhaseTemplate = engine::TemplateRef("Stage/Stage2/Phase1");
    auto b = Phase(T::Score, 1e9f);
    b.PhaseTemplate = engine::TemplateRef("Stage/Stage2/Phase2");
    SetStage({a, b});
    MakeSave();
    MakeScene();
    Step();
    EXPECT_EQ(sm->_Phase.get(), nullptr);
    Play();
    auto* first = sm->_Phase.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Phase1");
    engine::Ref<engine::GameObject> firstRef(first);
    gc->AddScore(CustomInteger(10));
    auto* second = sm->_Phase.get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name(), "Phase2");
    Step();
    EXPECT_EQ(firstRef.get(), nullptr) << "the previous phase is destroyed";
    engine::Ref<engine::GameObject> secondRef(second);
    gc->SendStatus(GameStatus::GameOver);
    Step();
    EXPECT_EQ(secondRef.get(), nullptr);
    EXPECT_EQ(sm->_Phase.get(), nullptr);
}

TEST_F(StageManagerTest, MultipliersPerPhaseRoundAndFloor) {
    SetStage({Phase(T::Score, 10.f, 0.5f, 0.5f), Phase(T::Score, 1e9f, 3.f, 2.f)}, {}, 0.01f, 1.5f);
    auto* save = MakeSave();
    MakeScene();
    Step();
    Play();
    // 0.5 x 0.01 = 0.005 has no two-decimal part: 0, raised to 1. Score: 0.75 -> 0, raised to 1.
    EXPECT_EQ(gc->EnemyVitilityRate(), CustomInteger(1));
    EXPECT_EQ(gc->EnemyScoreRate(), CustomInteger(1));
    gc->AddScore(CustomInteger(100));
    // Round 0: 3 x 0.01 = 0.03 -> 0 -> 1; 2 x 1.5 = 3.
    EXPECT_EQ(gc->EnemyVitilityRate(), CustomInteger(1));
    EXPECT_EQ(gc->EnemyScoreRate(), CustomInteger(3));

    save->Game().ProgressRound = 2;  // radix 10: 100 x 0.03 = 3, 100 x 3 = 300
    gc->SendStatus(GameStatus::GameOver);
    gc->SendStatus(GameStatus::Init);
    Play();
    gc->AddScore(CustomInteger(1000000));
    EXPECT_EQ(gc->EnemyVitilityRate(), CustomInteger(3));
    EXPECT_EQ(gc->EnemyScoreRate(), CustomInteger(300));
    EXPECT_EQ(sm->GetRoundVitalRadix(), CustomInteger(100));
    EXPECT_EQ(sm->GetRoundScoreRadix(0), CustomInteger(1));
}

// Stage with Score phases at 0, 1, 3 and the boss phases at 4 and 6.
std::vector<App::StageData> SkipStage() {
    return {Phase(T::Score, 100.f), Phase(T::Score, 200.f), Phase(T::Time, 5.f), Phase(T::Score, 400.f),
            Phase(T::BossVitality, 0.f), Phase(T::Score, 600.f), Phase(T::Immediately)};
}

TEST_F(StageManagerTest, PhaseSkipSelectionStartPhaseAndScore) {
    struct Case {
        int progressPhaseIndex;
        std::vector<App::PhaseSkipData> offered;
        int expectSkipNo;  // 0: no skip
        int expectSpGauge;
        int expectStartIndex;
        int expectScore;
    };
    const std::vector<Case> cases = {
        // Reached phase 7: of PhaseNo 3 and 6 the larger applies; starts at index 4, whose nearest
        // Score phase below is index 3 (400).
        {6, {{3, 2, 1, {}}, {6, 5, 2, {}}}, 5, 2, 4, 400},
        // Reached phase 3: only PhaseNo 3; start index 1, nearest Score below is index 0.
        {2, {{3, 2, 1, {}}, {6, 5, 2, {}}}, 2, 1, 1, 100},
        // Equal PhaseNo: the first entry wins.
        {6, {{4, 3, 7, {}}, {4, 6, 8, {}}}, 3, 7, 2, 200},
        // SkipNo 1 starts at phase 1 with score 0.
        {6, {{2, 1, 0, {}}}, 1, 0, 0, 0},
        // Not reached yet: no skip.
        {1, {{3, 2, 1, {}}}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("progress " + std::to_string(c.progressPhaseIndex) + " skip " + std::to_string(c.expectSkipNo));
        engine::World::Reset();
        SetStage(SkipStage(), c.offered);
        MakeSave()->Game().ProgressPhaseIndex = c.progressPhaseIndex;
        MakeScene();
        Step();
        if (c.expectSkipNo == 0) {
            EXPECT_FALSE(sm->PhaseSkipInForce().has_value());
        } else {
            ASSERT_TRUE(sm->PhaseSkipInForce().has_value());
            EXPECT_EQ(sm->PhaseSkipInForce()->SkipNo, c.expectSkipNo);
        }
        Play();
        EXPECT_EQ(PhaseIndex(), c.expectStartIndex);
        if (c.expectSkipNo == 0) {
            EXPECT_TRUE(skips.empty());
            continue;
        }
        ASSERT_EQ(skips.size(), 1u);
        EXPECT_EQ(skips[0].SpGaugeUsed, c.expectSpGauge);
        EXPECT_EQ(skips[0].Score, CustomInteger(c.expectScore));
        EXPECT_EQ(gc->PhaseSkipScore(), CustomInteger(c.expectScore));
    }
}

TEST_F(StageManagerTest, BossWalkAndLowestScore) {
    struct Case {
        std::vector<App::StageData> phases;
        std::vector<App::PhaseSkipData> offered;
        std::vector<int> expectBoss;
        std::optional<int> expectLowest;  // nullopt: none
    };
    auto noScore = std::vector<App::StageData>{Phase(T::Time, 1.f), Phase(T::BossVitality, 0.f),
                                               Phase(T::BossVitality, 0.f), Phase(T::Immediately),
                                               Phase(T::Immediately)};
    const std::vector<Case> cases = {
        // No skip: the first Score phase (100 x ScoreRate 2).
        {SkipStage(), {}, {4, 6}, 200},
        // A skip into a boss phase: none (the boss sets it).
        {SkipStage(), {{1, 5, 0, {}}}, {4, 6}, std::nullopt},
        // A skip to index 2: the first Score phase at or after it is index 3 (400 x 2).
        {SkipStage(), {{1, 3, 0, {}}}, {4, 6}, 800},
        // Only the first BossVitality and the first later Immediately count.
        {noScore, {}, {1, 3}, 12345},
    };
    for (const auto& c : cases) {
        engine::World::Reset();
        SetStage(c.phases, c.offered, 1.f, 2.f);
        MakeSave();
        MakeScene();
        gc->SetLowestScore(CustomInteger(12345));  // kept when no Score phase follows
        Step();
        ASSERT_FALSE(gauges.empty());
        EXPECT_EQ(gauges.front().BossPhaseIndex, c.expectBoss);
        EXPECT_EQ(gauges.front().CurrentPhaseIndex, 0);
        if (c.expectLowest) {
            ASSERT_TRUE(gc->LowestScore().has_value());
            EXPECT_EQ(*gc->LowestScore(), CustomInteger(*c.expectLowest));
        } else {
            EXPECT_FALSE(gc->LowestScore().has_value());
        }
    }
}

TEST_F(StageManagerTest, BonusEnemyArmsFromPlayCountsAndAppearsInAnAllowedPhase) {
    engine::InitAssets(engine::Resources::DefaultRoot());
    game->BonusEnemy.FirstCount = 2;
    game->BonusEnemy.Interval = 3;
    game->BonusEnemy.AppearStartSec = 1.f;
    game->BonusEnemy.AppearEndSec = 1.f;
    game->BonusEnemy.Generatores = {engine::TemplateRef("Stage/Stage2/Phase1")};
    auto blocked = Phase(T::Score, 100.f);
    blocked.IsBonusEnemy = false;
    SetStage({blocked, Phase(T::Score, 1e9f)});
    auto* save = MakeSave();
    MakeScene();
    Step();
    Play();  // first play: 1 of 2
    EXPECT_FALSE(sm->IsBonusEnemyArmed());
    gc->SendStatus(GameStatus::GameOver);
    gc->SendStatus(GameStatus::Init);
    Play();  // second play: armed for 1 s
    EXPECT_TRUE(sm->IsBonusEnemyArmed());
    Step(20, 0.1f);
    EXPECT_EQ(sm->BonusEnemyInstance(), nullptr);  // this phase allows none
    gc->AddScore(CustomInteger(100));
    Step();
    ASSERT_NE(sm->BonusEnemyInstance(), nullptr);
    EXPECT_FALSE(sm->IsBonusEnemyArmed());
    EXPECT_TRUE(save->Game().BonusEnemyEncount);
    EXPECT_EQ(save->Game().BonusEnemyInterval, 0.f);
    engine::Ref<engine::GameObject> bonus(sm->BonusEnemyInstance());
    gc->SendStatus(GameStatus::GameOver);
    Step();
    EXPECT_EQ(bonus.get(), nullptr);
}

}  // namespace
}  // namespace flowtest
