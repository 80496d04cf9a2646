/*
 * Checks when the scenario texts are shown and how the stored scenario flags move with them. The
 * game's text table is replaced by a short one, and the text scene by a fake that notes its lines
 * and soon hands control back. The tests drive the controller or the UI manager with statuses and
 * events, step some frames, then compare the number of openings, the lines read and the flags in
 * the save. Since the text table and the fake's counters are static, SetUp() and TearDown() have
 * to set and restore them around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/base/TutorialState.h"
#include "game/scenario/Eventer.h"
#include "game/ui/UIManager.h"
#include "game/text/TextData.h"
#include "tests/game/flow/FlowFixture.h"

namespace flowtest {
namespace {

using App::GameEvent;
using T = App::TransitionType;

// Stands in for the balloon scene: reads the lines and hands back two frames later.
struct FakeBalloon : engine::Component {
    // The counters are static because a new FakeBalloon is made each time the scene opens, while
    // the tests compare totals over several openings.
    inline static int opened = 0;
    inline static std::vector<std::string> lastLines;
    int frames = 0;
    void Start() override {
        ++opened;
        // Without an Eventer in the scene lastLines keeps its former value; with one that holds no
        // text it becomes an empty list.
        if (auto* ev = engine::FindObjectOfType<App::Eventer>()) lastLines = ev->TextEventData.value_or(std::vector<std::string>{});
    }
    void Update() override {
        // The first Update() only counts and the second clears TextEventData. The cleared value is
        // how this scene tells the Eventer that the reader is done.
        if (++frames < 2) return;
        if (auto* ev = engine::FindObjectOfType<App::Eventer>()) ev->TextEventData.reset();
    }
};

class EventerTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The table and the language code are static and outlive the test, so both are kept here
        // and put back in TearDown().
        savedTable_ = App::TextData::_Data;
        savedCode_ = App::TextData::_LanguageCode;
        // A key is made of stage, round, event name and a page number from 0. Two pages of one
        // event, as for the Stage1 start, are shown in one opening. The gaps matter too: Phase4
        // has no Retry text, and neither Phase4 nor Phase5 has a Start text.
        App::TextData::_Data = std::map<std::string, std::string>{
            {"Text_Scenario_Stage1_R1_Start_0", "Stage one."},
            {"Text_Scenario_Stage1_R1_Start_1", "Go."},
            {"Text_Scenario_Stage1_R1_Phase3_Retry_0", "Phase three again."},
            {"Text_Scenario_Stage1_R1_Phase5_Retry_0", "Phase five again."},
            {"Text_Scenario_Stage1_R1_Phase3_Start_0", "Phase three."},
            {"Text_Scenario_Stage3_R1_Clear_0", "Stage three cleared."},
            {"Text_Scenario_Stage4_R1_Start_0", "Stage four."},
        };
        App::TextData::_LanguageCode = "";
        FakeBalloon::opened = 0;
        engine::SceneManager::RegisterScene("ScenarioText", [](engine::Scene&) {
            engine::GameObject::Create("Balloon")->AddComponent<FakeBalloon>();
            return true;
        });
        engine::SceneManager::RegisterScene("Tutorial", [](engine::Scene&) { return true; });
    }
    void TearDown() override {
        App::TextData::_Data = savedTable_;
        App::TextData::_LanguageCode = savedCode_;
        FlowTest::TearDown();
    }
    void AddToScene(engine::GameObject* root) override {
        ui = engine::GameObject::Create("UIManager", root->transform())->AddComponent<App::UIManager>();
        eventer = engine::GameObject::Create("Eventer", root->transform())->AddComponent<App::Eventer>();
    }
    // Seven phases, so that phase numbers up to 7 exist. The subscription comes after MakeScene(),
    // which creates the controller, and before the first Step(), so a WaitTap sent in the first
    // frames is counted.
    void Begin() {
        SetStage({Phase(T::Score, 10.f), Phase(T::Score, 20.f), Phase(T::Score, 30.f), Phase(T::Score, 40.f),
                  Phase(T::BossVitality, 0.f), Phase(T::Score, 50.f), Phase(T::Immediately)});
        MakeScene();
        gc->StreamEvent().Subscribe([this](const GameEvent& e) {
            if (e == GameEvent::WaitTap) ++waitTaps;
        });
    }
    App::Eventer* eventer = nullptr;
    App::UIManager* ui = nullptr;
    int waitTaps = 0;

private:
    std::optional<std::map<std::string, std::string>> savedTable_;
    std::string savedCode_;
};

TEST_F(EventerTest, NewSaveOpensWithTheStageTextOnceEvenAfterARestart) {
    auto* save = MakeSave();
    save->Game().PlayCount = 1;  // no tutorial
    Begin();
    Step(12);
    // No scenario 1 pages: the stage start text, then WaitTap; the flags move on.
    EXPECT_EQ(FakeBalloon::opened, 1);
    EXPECT_EQ(FakeBalloon::lastLines, (std::vector<std::string>{"Stage one.", "Go."}));
    EXPECT_EQ(waitTaps, 1);
    const auto& flags = save->Game().ScenarioFlag;
    EXPECT_EQ(flags.EventNo, 0);
    EXPECT_EQ(flags.PhaseNo, 2);
    EXPECT_EQ(flags.TextId, (std::vector<std::string>{"Text_Scenario_Stage1_R1_Start"}));
    EXPECT_EQ(engine::SceneManager::GetSceneByName("ScenarioText"), nullptr);  // closed again
    ASSERT_TRUE(save->Save());

    // A new process on the same save, asked for the same text again: it is not shown.
    engine::World::Reset();
    save = MakeSave();
    ASSERT_EQ(save->Game().ScenarioFlag.TextId.size(), 1u);
    // Moving PhaseNo back to 1 makes the start text due again. Now only the key remembered in
    // TextId keeps it from being shown, and WaitTap has to come all the same or the play would
    // never open.
    save->Game().ScenarioFlag.PhaseNo = 1;
    waitTaps = 0;
    Begin();
    Step(12);
    EXPECT_EQ(FakeBalloon::opened, 1);
    EXPECT_EQ(waitTaps, 1);
    EXPECT_EQ(save->Game().ScenarioFlag.TextId.size(), 1u);
}

TEST_F(EventerTest, ResultShowsTheRetryTextsOfNewPhasesAndTheNextInitTheStartTexts) {
    auto* save = MakeSave();
    save->Game().PlayCount = 3;
    save->Game().ScenarioFlag.EventNo = 0;
    save->Game().ScenarioFlag.PhaseNo = 2;
    Begin();
    Step(6);
    EXPECT_EQ(waitTaps, 1);  // EventStart with no new phase
    gc->SendStatus(App::GameStatus::Play);
    // The totals 10, 20, 30 and 40 meet the first four phase amounts one after the other, which
    // takes the phase number from 1 to 5.
    gc->AddScore(App::CustomInteger(10));
    gc->AddScore(App::CustomInteger(10));
    gc->AddScore(App::CustomInteger(10));
    gc->AddScore(App::CustomInteger(10));  // phase 5 reached
    EXPECT_EQ(eventer->_PhaseNo, 5);
    gc->SendStatus(App::GameStatus::GameOver);

    Step();
    int ends = 0;
    ui->StreamEvent().Subscribe([&](const App::UIEvent& e) {
        if (e == App::UIEvent::ResultEventEnd) ++ends;
    });
    // Later counts are taken relative to this one, so texts shown before it do not matter.
    const int before = FakeBalloon::opened;
    // While the tutorial runs it has the result screen to itself: no texts, but the end is sent.
    App::Tutorial::TutorialState::IsTutorial = true;
    ui->SendEvent(App::UIEvent::Result);
    Step(20);
    App::Tutorial::TutorialState::IsTutorial = false;
    EXPECT_EQ(FakeBalloon::opened, before);
    EXPECT_EQ(ends, 1);

    ui->SendEvent(App::UIEvent::Result);
    Step(20);
    EXPECT_EQ(FakeBalloon::opened - before, 2);  // Phase3_Retry and Phase5_Retry (Phase4 has none)
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(save->Game().ScenarioFlag.PhaseNo, 2);  // unchanged by the result texts

    // With PhaseNo stored as 2 and phase 5 reached, phases 3 to 5 are new. Only Phase3 has a Start
    // text, so one opening is added, and the flag then moves to 5.
    gc->SendStatus(App::GameStatus::Init);
    Step(20);
    EXPECT_EQ(FakeBalloon::opened - before, 3);  // Phase3_Start
    EXPECT_EQ(save->Game().ScenarioFlag.PhaseNo, 5);
}

TEST_F(EventerTest, StageClearFetchesTheClearTextBeforeTheFlagsMoveOn) {
    auto* save = MakeSave();
    save->Game().PlayCount = 4;
    // The progress index counts from 0 and StageNo from 1, so both name the third stage here.
    save->Game().ProgressStageIndex = 2;
    auto& flags = save->Game().ScenarioFlag;
    flags.EventNo = 0;
    flags.StageNo = 3;
    flags.PhaseNo = 6;
    Begin();
    // Begin() made a single stage. The copies give stage index 2 a successor, so that the clear
    // moves on to index 3 and not into the next round. The controller holds the same design object
    // and sees the longer list.
    design->LevelDesign.resize(7, design->LevelDesign[0]);
    std::vector<std::pair<int, std::string>> log;  // (frame, what)
    gc->StreamStatus().Subscribe([&](const App::GameStatus& s) {
        if (s == App::GameStatus::GameOver) log.emplace_back(engine::Time::frameCount(), "GameOver");
    });
    gc->StreamEvent().Subscribe([&](const GameEvent& e) {
        if (e == GameEvent::StageClearEventFinished) log.emplace_back(engine::Time::frameCount(), "Finished");
    });
    Step(6);
    gc->SendStatus(App::GameStatus::Play);
    const auto start = engine::Time::frameCount();
    gc->SendEvent(GameEvent::StageClear);  // the controller advances the stored progress first
    EXPECT_EQ(save->Game().ProgressStageIndex, 3);
    // Frames of 0.1 s make the one-second wait ten frames long, and 20 seconds leave room for the
    // whole clear sequence.
    Step(200, 0.1f);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].second, "GameOver");
    EXPECT_NEAR(static_cast<double>(log[0].first - start), 10.0, 1.0);  // 1 s after the white-out begins
    EXPECT_EQ(log[1].second, "Finished");
    // The stored progress already names the next stage at this point, yet the text has to be the
    // one of the stage just cleared.
    EXPECT_EQ(FakeBalloon::lastLines, (std::vector<std::string>{"Stage three cleared."}));
    EXPECT_EQ(flags.StageNo, 4);
    EXPECT_EQ(flags.PhaseNo, 1);
    EXPECT_EQ(flags.Round, 1);
    EXPECT_EQ(flags.EventNo, 4);  // the next Init looks for scenario 4
    EXPECT_NE(std::find(flags.TextId.begin(), flags.TextId.end(), "Text_Scenario_Stage3_R1_Clear"), flags.TextId.end());
}

// The number replaces the N of the phase types only. The 1 in Boss1 is part of the name, and types
// without an N need no number argument.
TEST(EventerKeys, PhaseTypesCarryThePhaseNumber) {
    using E = App::Eventer::EventType;
    EXPECT_EQ(App::Eventer::EventKey(E::Phase_N__Start, 3), "Phase3_Start");
    EXPECT_EQ(App::Eventer::EventKey(E::Phase_N__Retry, 3), "Phase3_Retry");
    EXPECT_EQ(App::Eventer::EventKey(E::Boss1_Kill_Retry), "Boss1_Kill_Retry");
    EXPECT_EQ(App::Eventer::EventKey(E::Clear), "Clear");
}

}  // namespace
}  // namespace flowtest
