#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/flow/Eventer.h"
#include "game/flow/UIManager.h"
#include "game/text/TextData.h"
#include "tests/game/flow/FlowFixture.h"

namespace flowtest {
namespace {

using App::GameEvent;
using T = App::TransitionType;

// Stands in for the balloon scene: reads the lines and hands back two frames later.
struct FakeBalloon : engine::Component {
    inline static int opened = 0;
    inline static std::vector<std::string> lastLines;
    int frames = 0;
    void Start() override {
        ++opened;
        if (auto* ev = engine::FindObjectOfType<App::Eventer>()) lastLines = ev->TextEventData.value_or(std::vector<std::string>{});
    }
    void Update() override {
        if (++frames < 2) return;
        if (auto* ev = engine::FindObjectOfType<App::Eventer>()) ev->TextEventData.reset();
    }
};

class EventerTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        savedTable_ = App::TextData::_Data;
        savedCode_ = App::TextData::_LanguageCode;
        App::TextData::_Data = std::map<std::string, std::string>{
            {"Text_Scenario_Stage1_R1_Start_0", "Stage one."},
            {"Text_Scenario_Stage1_R1_Start_1", "Go."},
            {"Text_Scenario_Stage1_R1_Phase3_Retry_0", "Phase three again."},
            {"Text_Scenario_Stage1_R1_Phase5_Retry_0", "Phase five again."},
            {"Text_Scenario_Stage1_R1_Phase3_Start_0", "Phase three."},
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
    const int before = FakeBalloon::opened;
    ui->SendEvent(App::UIEvent::Result);
    Step(20);
    EXPECT_EQ(FakeBalloon::opened - before, 2);  // Phase3_Retry and Phase5_Retry (Phase4 has none)
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(save->Game().ScenarioFlag.PhaseNo, 2);  // unchanged by the result texts

    gc->SendStatus(App::GameStatus::Init);
    Step(20);
    EXPECT_EQ(FakeBalloon::opened - before, 3);  // Phase3_Start
    EXPECT_EQ(save->Game().ScenarioFlag.PhaseNo, 5);
}

TEST(EventerKeys, PhaseTypesCarryThePhaseNumber) {
    using E = App::Eventer::EventType;
    EXPECT_EQ(App::Eventer::EventKey(E::Phase_N__Start, 3), "Phase3_Start");
    EXPECT_EQ(App::Eventer::EventKey(E::Phase_N__Retry, 3), "Phase3_Retry");
    EXPECT_EQ(App::Eventer::EventKey(E::Boss1_Kill_Retry), "Boss1_Kill_Retry");
    EXPECT_EQ(App::Eventer::EventKey(E::Clear), "Clear");
}

}  // namespace
}  // namespace flowtest
