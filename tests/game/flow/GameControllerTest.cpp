/*
 * Checks the rules of the game controller: status and event publishing, scoring, the coins paid at
 * game over, stage progress, equipment, weapon levels, boss vitality and music. Build() sets up
 * each world in a fixed order, with services and save first, then the test's edits to the save,
 * then the controller, a probe and one frame that publishes Init. Many tests walk a table of cases
 * and start a new world for each row, so nothing carries over between rows. Results are read from
 * the controller, from its streams and from the stored save, which do not always change at the
 * same moment.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/flow/GameController.h"
#include "game/save/SaveManagerComponent.h"
#include "game/services/Attribution.h"
#include "game/sound/SoundManager.h"
#include "game/tables/WeaponManagerComponent.h"
#include "tests/support/GameTestWorld.h"

namespace {

using App::CustomInteger;
using App::GameController;
using App::GameEvent;
using App::GameStatus;
using App::SaveManager;

// Round rates that can be followed by hand: a score of 300 pays 150 coins, and the ratios 2 and 3
// make whole multiples. Tests that need another value copy this and change it.
App::DataGame Tuning() {
    App::DataGame g;
    g.ScoreToCoinRate = 0.5f;
    g.TutorialCoin = 1000;
    g.PresentInterval = 3;
    g.PresentCoinRatio = 2.f;
    g.GameOverCoinRatio = 3.f;
    g.PhaseSkipScoreCorrectionNum = 10;
    return g;
}

// Subscribes in its first frame; scene order puts it after the controller.
class StatusProbe : public engine::Component {
public:
    std::vector<GameStatus> seen;
    void Start() override {
        // The list starts with the first Init only because this runs before that status is
        // published. A test that subscribes after Build() has missed it.
        GameController::Instance()->StreamStatus().Subscribe([this](const GameStatus& s) { seen.push_back(s); }).AddTo(this);
    }
};

class GameControllerTest : public ovtest::GameWorldTest {
protected:
    // Services (save, weapon tables) and a controller; `prepare` edits the loaded save first.
    void Build(const std::function<void(SaveManager::GameData&)>& prepare = {}, App::DataGame tuning = Tuning(),
               int stages = 4, bool withSound = false) {
        if (withSound) {
            auto* go = engine::GameObject::Create("Sound");
            // The music list is filled inside the batch, so it is complete before EndBatch().
            engine::World::BeginBatch();
            sound = go->AddComponent<App::SoundManager>();
            for (const char* name : {"Menu", "FirstHalf", "Boss1", "LatterHalf", "Boss2", "Op", "Ed"})
                sound->_PoolBgm.push_back({std::string("bgm/") + name, 1});
            engine::World::EndBatch(go);
        }
        auto* services = engine::GameObject::Create("Services");
        services->AddComponent<App::WeaponManagerComponent>();
        services->AddComponent<App::SaveManagerComponent>();
        save = SaveManager::Instance();
        ASSERT_NE(save, nullptr);
        // The edits fall between loading the save and creating the controller, so the controller
        // sees them as if they had been stored by an earlier play.
        if (prepare) prepare(save->Game());
        auto* go = engine::GameObject::Create("GameController");
        go->AddComponent<App::IdentificationManager>();
        gc = go->AddComponent<GameController>();
        gc->_Asset = std::make_shared<App::DataGame>(tuning);
        auto design = std::make_shared<App::DataLevelDesign>();
        // The stages are empty; these tests depend on their number alone, which decides when a
        // clear wraps into the next round.
        design->LevelDesign.resize(static_cast<std::size_t>(stages));
        gc->_AssetLevelDesign = design;
        probe = engine::GameObject::Create("Probe")->AddComponent<StatusProbe>();
        Step(1);  // Start: subscriptions, then Init
    }

    // Looks up the table entry for a weapon number at a level; whether the player owns the weapon
    // does not come into it.
    static App::WeaponParameterPtr Weapon(int no, std::uint64_t lv) { return App::WeaponManager::GetWeaponData(no, lv); }

    SaveManager* save = nullptr;
    GameController* gc = nullptr;
    App::SoundManager* sound = nullptr;
    StatusProbe* probe = nullptr;
};

TEST_F(GameControllerTest, StatusCycleAndLogLines) {
    // Capturing starts before Build(), because the frame inside it already logs Init.
    testing::internal::CaptureStdout();
    Build();
    std::vector<GameStatus> all;
    // Subscribed after Build(), so this list begins with Play, while the probe's list has one more
    // entry, the first Init.
    gc->StreamStatus().Subscribe([&](const GameStatus& s) { all.push_back(s); }).AddTo(gc);
    gc->SendStatus(GameStatus::Play);
    const std::string afterPlaySent = testing::internal::GetCapturedStdout();
    EXPECT_EQ(afterPlaySent, "GameStatus Init\n");  // Play is logged one frame later

    testing::internal::CaptureStdout();
    Step(1);
    // Both statuses are sent in the same frame, and each must still get its own log line, in the
    // order of sending.
    gc->SendStatus(GameStatus::GameOver);
    gc->SendStatus(GameStatus::Retry);
    Step(1);  // Retry, one frame later, sends Init
    Step(1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "GameStatus Play\nGameStatus GameOver\nGameStatus Retry\nGameStatus Init\n");
    EXPECT_EQ(all, (std::vector<GameStatus>{GameStatus::Play, GameStatus::GameOver, GameStatus::Retry, GameStatus::Init}));
    // A component that subscribed in the same first frame saw the first Init.
    EXPECT_EQ(probe->seen, (std::vector<GameStatus>{GameStatus::Init, GameStatus::Play, GameStatus::GameOver,
                                                     GameStatus::Retry, GameStatus::Init}));
}

TEST_F(GameControllerTest, EventHookSeesEachEventBeforeItsSubscribers) {
    Build();
    std::vector<std::string> log;
    GameController::OnEventPublished = [&](App::GameEvent e) { log.push_back(std::string("hook ") + App::ToString(e)); };
    // The hook is static and captures the local log by reference. The destructor clears it on any
    // way out of the test, so that no later test calls into a dead variable.
    struct Reset {
        ~Reset() { GameController::OnEventPublished = nullptr; }
    } reset;
    // A subscriber that publishes in turn: the hook still sees the events in publishing order.
    gc->StreamEvent()
        .Subscribe([&](const App::GameEvent& e) {
            log.push_back(std::string("seen ") + App::ToString(e));
            // The second event is sent while the first is still being delivered. In the expected
            // log its hook line comes after the line of the first subscriber, which logs before it
            // sends.
            if (e == App::GameEvent::SpecialAttack) gc->SendEvent(App::GameEvent::SpecialAttackFinished);
        })
        .AddTo(gc);
    gc->SendEvent(App::GameEvent::SpecialAttack);
    EXPECT_EQ(log, (std::vector<std::string>{"hook SpecialAttack", "seen SpecialAttack", "hook SpecialAttackFinished",
                                             "seen SpecialAttackFinished"}));
}

TEST_F(GameControllerTest, AddScoreUnderPhaseSkip) {
    struct Case {
        // The skip raises a kill's score only while the total is below the skip score. In the
        // first row the total is 95 and the kill 1: min(100 - 1, 100 / 10) is 10, so the total
        // becomes 105. In the second row 105 is already past 100 and the kill adds 1.
        int skipScore, correction, startScore, kill;
        int expected;
    };
    const Case cases[] = {
        {100, 10, 95, 1, 105},  // min(100 - 1, 100 / 10)
        {100, 10, 105, 1, 106},  // past the target: the kill's own score
        {100, 10, 0, 95, 5},     // min(100 - 95, 10): the subtrahend is the kill, not the total
        {100, 10, 0, 90, 10},    // min(10, 10)
        {0, 10, 7, 5, 12},       // no skip in force
        {100, 0, 0, 1, 99},      // a correction of 0 takes the skip score whole
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "skip " << c.skipScore << " start " << c.startScore << " kill " << c.kill);
        engine::World::Reset();
        engine::Platform::SetPersistentDataPath(dataDir.string());
        auto tuning = Tuning();
        tuning.PhaseSkipScoreCorrectionNum = c.correction;
        Build({}, tuning);
        // The starting score is added before the skip is set, so it counts as given. In the other
        // order the skip would change it too.
        gc->AddScore(CustomInteger(c.startScore));
        App::PhaseSkipData skip;
        skip.Score = CustomInteger(c.skipScore);
        gc->SetPhaseSkip(skip);
        gc->AddScore(CustomInteger(c.kill));
        EXPECT_EQ(gc->Score(), c.expected);
    }
}

// A kill is settled by one call: it counts, and adds the score or sets the bonus coin.
TEST_F(GameControllerTest, AKillCountsAndAddsWhatItIsWorth) {
    using Worth = GameController::KillWorth;
    struct Case {
        // The two numbers on the last line are absolute values after the kill, not differences.
        Worth kind;
        int worth;
        int score, bonus;  // after the kill, from a score of 10 and no bonus
    };
    const Case cases[] = {
        {Worth::Score, 25, 35, 0},
        {Worth::BonusCoin, 7, 10, 7},
        {Worth::Score, 0, 10, 0},  // a worthless kill still counts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "worth " << c.worth);
        engine::World::Reset();
        engine::Platform::SetPersistentDataPath(dataDir.string());
        Build();
        gc->AddScore(CustomInteger(10));
        std::vector<int> counts;
        gc->StreamCrashedEnemyCount().Subscribe([&](const int& n) { counts.push_back(n); }).AddTo(gc);
        gc->OnKill(CustomInteger(c.worth), c.kind);
        // A second kill worth nothing checks that the count goes up regardless of worth. After a
        // bonus kill it is sent as a score kill, since a bonus of 0 would replace the 7 that is
        // checked below.
        gc->OnKill(CustomInteger(0), c.kind == Worth::BonusCoin ? Worth::Score : c.kind);
        // The leading 0 is the current value, which the stream delivers on subscribing.
        EXPECT_EQ(counts, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(gc->Score(), c.score);
        EXPECT_EQ(gc->BonusEnemyCoin(), c.bonus);
    }
}

TEST_F(GameControllerTest, EveryAddedScoreIsPublished) {
    Build();
    int published = 0;
    // Adding 0 leaves the total at 0, yet each call has to publish, so a subscriber can count
    // additions and not just changes.
    gc->StreamScore().Subscribe([&](const CustomInteger&) { ++published; }).AddTo(gc);
    gc->AddScore(CustomInteger(0));
    gc->AddScore(CustomInteger(0));
    EXPECT_EQ(published, 3);  // the current value, then two newly computed zeros
}

TEST_F(GameControllerTest, GameOverSettlesThePlay) {
    // The credited score is the larger of the earned and the lowest score. Coins are half of it,
    // at least 1, plus the bonus: a score of 300 with a lowest of 1000 credits 1000 and pays 500,
    // and a score of 10 with a bonus of 7 pays 5 + 7 = 12.
    struct Case {
        int score;
        std::optional<int> lowest;
        int bonus;
        int credited, coins;
    };
    const Case cases[] = {
        {0, std::nullopt, 0, 0, 1},  // at least 1 coin
        {300, 1000, 0, 1000, 500},  // the lowest score is credited
        {2000, 1000, 0, 2000, 1000},
        {10, std::nullopt, 7, 10, 12},  // bonus coins on top
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "score " << c.score);
        engine::World::Reset();
        // The save on disk outlives the world, so it is deleted as well; otherwise coins and play
        // count of the last row would be loaded again.
        std::filesystem::remove_all(dataDir);
        Build([](SaveManager::GameData& g) {
            // Balances other than zero show that the play is added to what was stored and does not
            // replace it.
            g.SetCoin(CustomInteger(50));
            g.SetScore(CustomInteger(5));
        });
        EXPECT_EQ(gc->TotalCoin(), 50);
        // Compared again after the game over, which has to write the save exactly once.
        const int saves = save->System().SaveCount;
        gc->AddScore(CustomInteger(c.score));
        if (c.lowest) gc->SetLowestScore(CustomInteger(*c.lowest));
        gc->SetBonusEnemyCoin(CustomInteger(c.bonus));
        gc->SendStatus(GameStatus::GameOver);
        EXPECT_EQ(gc->Score(), c.credited);
        EXPECT_EQ(gc->Coin(), c.coins);
        EXPECT_EQ(gc->TotalCoin(), 50 + c.coins);
        const auto& g = save->Game();
        EXPECT_EQ(g.PlayCount, 1);
        EXPECT_EQ(g.PresentInterval, 1);
        EXPECT_EQ(g.Coin(), 50 + c.coins);
        EXPECT_EQ(g.Score(), 5 + c.credited);  // summed over plays
        EXPECT_EQ(save->System().SaveCount, saves + 1);
    }
}

TEST_F(GameControllerTest, StageClearWrapsIntoTheNextRound) {
    struct Case {
        // The scenario number is the next stage index plus 1. With 4 stages, clearing index 3
        // gives stage 0, round 1 and scenario 1. With a single stage the first clear wraps at once
        // and is still reported as the first.
        int stages, stage, round;
        int nextStage, nextRound, eventNo;
        bool firstClear;
    };
    const Case cases[] = {
        {4, 3, 0, 0, 1, 1, false},  // the last stage: next round, stage 0, scenario 1
        {4, 0, 0, 1, 0, 2, true},   // the very first clear is reported
        {4, 0, 1, 1, 1, 2, false},
        {1, 0, 0, 0, 1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " round " << c.round << " of " << c.stages);
        engine::World::Reset();
        std::filesystem::remove_all(dataDir);
        // The recorded events are cleared for each row, so the comparison at the end sees only
        // what this clear has reported.
        Utility::Attribution::Instance().ClearForTest(false);
        Build(
            [&](SaveManager::GameData& g) {
                g.ProgressStageIndex = c.stage;
                g.ProgressRound = c.round;
                // Starts above 0 so that the reset of the phase index by the clear can be seen.
                g.ProgressPhaseIndex = 2;
            },
            Tuning(), c.stages);
        gc->SendEvent(GameEvent::StageClear);
        const auto& g = save->Game();
        EXPECT_EQ(g.ProgressStageIndex, c.nextStage);
        EXPECT_EQ(g.ProgressRound, c.nextRound);
        EXPECT_EQ(g.ProgressPhaseIndex, 0);
        EXPECT_EQ(g.ScenarioFlag.EventNo, c.eventNo);
        EXPECT_TRUE(gc->IsStageCleared());
        // After the clear the phase gauge no longer moves the stored progress.
        App::View::PhaseGaugeData gauge;
        gauge.CurrentPhaseIndex = 4;
        gc->SetPhaseGauge(gauge);
        EXPECT_EQ(g.ProgressPhaseIndex, 0);
        // Only stage 0 in round 0 reports the event. The third row clears stage 0 again in round 1
        // and must report nothing.
        EXPECT_EQ(Utility::Attribution::Instance().Events(),
                  c.firstClear ? std::vector<std::string>{"stage1_clear"} : std::vector<std::string>{});
    }
}

TEST_F(GameControllerTest, PhaseGaugeStoresProgressBeforeAClear) {
    Build();
    App::View::PhaseGaugeData gauge;
    gauge.CurrentPhaseIndex = 3;
    // The index goes straight into the save data in memory; no status change or frame is needed in
    // between.
    gc->SetPhaseGauge(gauge);
    EXPECT_EQ(save->Game().ProgressPhaseIndex, 3);
}

TEST_F(GameControllerTest, ApplyEquipSwapsAndRefusesAMoveIntoAnEmptySlot) {
    Build([](SaveManager::GameData& g) {
        // Each weapon is a number with its level. In EquipWeaponNo the position is the slot, so 98
        // starts in slot 0 and 100 in slot 1.
        g.WeaponList = {{98, 1}, {100, 3}, {101, 1}};
        g.EquipWeaponNo = {98, 100};
    });
    // Lists the pairs in the order the controller holds them, which need not be slot order.
    auto slots = [&] {
        std::vector<std::pair<int, int>> out;
        for (const auto& e : gc->EquipList()) out.emplace_back(e.Slot, e.WeaponNo());
        return out;
    };
    using Slots = std::vector<std::pair<int, int>>;
    ASSERT_EQ(slots(), (Slots{{0, 98}, {1, 100}}));
    std::vector<std::pair<int, int>> published;
    gc->StreamEquip().Subscribe([&](const App::EquipData& e) { published.emplace_back(e.Slot, e.WeaponNo()); }).AddTo(gc);

    // Slot 1 holds 100, so 98 and 100 trade slots. The entries keep their places in the list and
    // only their slot numbers change, which is why slot 1 now comes first. Both changes are
    // published.
    EXPECT_TRUE(gc->ApplyEquip(1, 98));  // swap
    EXPECT_EQ(slots(), (Slots{{1, 98}, {0, 100}}));
    EXPECT_EQ(published, (Slots{{1, 98}, {0, 100}}));

    published.clear();
    EXPECT_FALSE(gc->ApplyEquip(2, 98));  // an equipped weapon cannot move into an empty slot
    EXPECT_EQ(slots(), (Slots{{1, 98}, {0, 100}}));
    EXPECT_TRUE(published.empty());

    EXPECT_TRUE(gc->ApplyEquip(2, 101));  // an unequipped owned weapon fills a new slot
    EXPECT_EQ(slots(), (Slots{{1, 98}, {0, 100}, {2, 101}}));

    EXPECT_TRUE(gc->ApplyEquip(0, 555));  // not owned: the slot becomes empty
    EXPECT_EQ(slots(), (Slots{{1, 98}, {2, 101}}));
    // An emptied slot is published with weapon number -1, so that a display can clear it.
    EXPECT_EQ(published.back(), std::make_pair(0, -1));

    // Stored in slot order; gaps close up on the next load.
    gc->SaveWeaponData();
    EXPECT_EQ(save->Game().EquipWeaponNo, (std::vector<std::int32_t>{98, 101}));
    // A second controller on the same save reads the stored numbers. Slots 1 and 2 were in use,
    // but only the order is stored, so the weapons come back in slots 0 and 1.
    auto* again = engine::GameObject::Create("Again")->AddComponent<GameController>();
    std::vector<std::pair<int, int>> reloaded;
    for (const auto& e : again->EquipList()) reloaded.emplace_back(e.Slot, e.WeaponNo());
    EXPECT_EQ(reloaded, (Slots{{0, 98}, {1, 101}}));
}

TEST_F(GameControllerTest, EnhancementWeaponLimits) {
    // The level is an unsigned 64-bit number, and the highest value itself may not be reached.
    // From kMax - 2, adding 2 is refused and adding 1 gives kMax - 1.
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        // A refused row expects level and coins as they were, so an enhancement either happens in
        // full or changes nothing.
        int total, cost;
        std::uint64_t addLv, lv;
        bool ok;
        std::uint64_t lvAfter;
        int totalAfter;
    };
    const Case cases[] = {
        {100, 100, 1, 1, true, 2, 0},          // all coins spent
        {100, 100, 0, 1, false, 1, 100},       // nothing to add
        {99, 100, 1, 1, false, 1, 99},         // too expensive
        {1000, 10, 2, kMax - 2, false, kMax - 2, 1000},  // would reach the maximum
        {1000, 10, 1, kMax - 2, true, kMax - 1, 990},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "total " << c.total << " cost " << c.cost << " add " << c.addLv);
        engine::World::Reset();
        std::filesystem::remove_all(dataDir);
        Build([&](SaveManager::GameData& g) {
            // The second owned weapon is not equipped, so the equip list has one entry while the
            // owned list has two.
            g.WeaponList = {{98, c.lv}, {100, 1}};
            g.EquipWeaponNo = {98};
            g.SetCoin(CustomInteger(c.total));
        });
        auto weapon = Weapon(98, c.lv);
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(gc->EnhancementWeapon(*weapon, c.addLv, CustomInteger(c.cost)), c.ok);
        // The level in the save data changes at once, unlike the coin balance checked two lines
        // further down.
        EXPECT_EQ(save->GetWeaponData(98)->Lv, c.lvAfter);
        EXPECT_EQ(gc->TotalCoin(), c.totalAfter);
        EXPECT_EQ(save->Game().Coin(), c.total);  // the stored balance waits for a later save
        if (c.ok) {
            EXPECT_EQ(gc->EquipList().at(0).WeaponParameter->Lv(), c.lvAfter);  // the slot is refreshed
            EXPECT_EQ(gc->OwnedWeapons().at(0)->Lv(), c.lvAfter);
        }
    }
    // A weapon that is not owned.
    auto other = Weapon(101, 1);
    // The weapon has a table entry and the cost is 0, so being unowned is the one thing left to
    // refuse it.
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(gc->EnhancementWeapon(*other, 1, CustomInteger(0)));
}

TEST_F(GameControllerTest, BossVitalityKeepsItsLastValueWhenTheLastBossGoes) {
    Build();
    // The first argument tells the bosses apart. BossVitality() is the sum of their latest rates:
    // 0.25 for boss 7 and 0.5 for boss 8 give 0.75.
    EXPECT_FALSE(gc->SetBossVitalityRate(7, 1.f));
    EXPECT_FALSE(gc->SetBossVitalityRate(8, 0.5f));
    EXPECT_FALSE(gc->SetBossVitalityRate(7, 0.25f));
    EXPECT_FLOAT_EQ(gc->BossVitality(), 0.75f);
    // Passing false takes the boss out of the sum, leaving 0.25 from boss 7. The call returns true
    // only when no boss remains, as for boss 7 below.
    EXPECT_FALSE(gc->SetBossVitalityRate(8, 0.f, false));
    EXPECT_FLOAT_EQ(gc->BossVitality(), 0.25f);
    EXPECT_TRUE(gc->SetBossVitalityRate(7, 0.f, false));
    // The value stays at 0.25 and does not drop to 0 with the last boss, so whoever needs the
    // moment of defeat has to use the return value.
    EXPECT_FLOAT_EQ(gc->BossVitality(), 0.25f);
}

TEST_F(GameControllerTest, PresentAndAdvertBonuses) {
    Build([](SaveManager::GameData& g) { g.SetCoin(CustomInteger(100)); });
    // The stored 100 coins grow in three steps. A score of 40 pays 20, for a total of 120;
    // tripling those 20 adds 40, for 160; the present with its ratio of 2 adds the play's 60 once
    // more, for 220.
    gc->AddScore(CustomInteger(40));
    gc->SendStatus(GameStatus::GameOver);  // 20 coins; present counter 1
    EXPECT_FALSE(gc->IsPresent());
    gc->CalcGameOverAds();  // x3: 40 more
    EXPECT_EQ(gc->Coin(), 60);
    EXPECT_EQ(save->Game().Coin(), 160);
    EXPECT_EQ(gc->GetPresentCoin(), 60);
    gc->CalcPresent();
    EXPECT_EQ(gc->TotalCoin(), 220);
    EXPECT_EQ(save->Game().Coin(), 220);
    EXPECT_EQ(save->Game().PresentInterval, 0);
    // Taking the present sets the stored counter back to 0, and IsPresent() is true at that value,
    // whereas it was false at 1.
    EXPECT_TRUE(gc->IsPresent());
}

TEST_F(GameControllerTest, MusicFollowsThePlay) {
    using Bgm = App::SoundManager::Bgm;
    Build({}, Tuning(), 4, true);
    ASSERT_NE(sound, nullptr);
    // Reports a phase with bosses at index 2 and 4 and returns the track that plays right after.
    // Phases before the first boss get FirstHalf, and phase 3, between the two, gets LatterHalf.
    auto phase = [&](int current) {
        App::View::PhaseGaugeData d;
        d.CurrentPhaseIndex = current;
        d.BossPhaseIndex = {2, 4};
        gc->SetPhaseGauge(d);
        return sound->PlayingBgm();
    };
    EXPECT_EQ(phase(0), -1);  // not playing yet: remembered only
    // Phase 0 was reported before the play began, so this status alone has to start its track.
    gc->SendStatus(GameStatus::Play);
    EXPECT_EQ(sound->PlayingBgm(), int(Bgm::FirstHalf));
    EXPECT_EQ(phase(2), int(Bgm::Boss1));
    EXPECT_EQ(phase(3), int(Bgm::LatterHalf));
    EXPECT_EQ(phase(4), int(Bgm::Boss2));
    gc->SendStatus(GameStatus::GameOver);
    EXPECT_EQ(sound->PlayingBgm(), int(Bgm::Menu));

    // After a stage clear the game over leaves the music stopped until the clear sequence ends.
    gc->SendStatus(GameStatus::Play);
    // The clear stops the music at once, and -1 stands for no track. The game over that follows
    // would start Menu in a normal play; here that waits for StageClearEventFinished.
    gc->SendEvent(GameEvent::StageClear);
    EXPECT_EQ(sound->PlayingBgm(), -1);
    gc->SendStatus(GameStatus::GameOver);
    EXPECT_EQ(sound->PlayingBgm(), -1);
    gc->SendEvent(GameEvent::StageClearEventFinished);
    EXPECT_EQ(sound->PlayingBgm(), int(Bgm::Menu));
}

}  // namespace
