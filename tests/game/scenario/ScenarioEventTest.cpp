/*
 * Plays the story scene frame by frame and checks what the player sees, which events are published
 * and what is put back afterwards. A test fills the text table and calls Begin, which builds the
 * save and scene and subscribes to the events. It then opens the story itself with Open or, in the
 * sequence tests, lets the Eventer in the scene do so. Read and Watch advance the frames and tap
 * through lines, while the subscription collects events, the finish count and the fader's alpha.
 * Text table and language code are static, so set-up saves them and teardown restores them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TypewriterText.h"
#include "game/base/FadeManager.h"
#include "game/scenario/Eventer.h"
#include "game/scenario/ScenarioEvent.h"
#include "game/text/TextData.h"
#include "game/ui/UIManager.h"
#include "tests/game/flow/FlowFixture.h"

namespace storytest {
namespace {

using App::GameEvent;
using App::Scenario::ScenarioEvent;
using engine::PointerEvent;
using T = App::TransitionType;
using Table = std::map<std::string, std::string>;
using flowtest::Phase;

// Key of line `line` of a part of scenario 1 in round 1.
std::string Key(const std::string& part, int line = 0, int stage = 1, int round = 1) {
    // The language suffix is not part of the result, so tests append "_en" themselves.
    // Key("Scenario1_Map", 1) gives Text_Scenario_Stage1_R1_Scenario1_Map_1: the digit inside the
    // part is the page, the last one the line.
    return "Text_Scenario_Stage" + std::to_string(stage) + "_R" + std::to_string(round) + "_" + part + "_" + std::to_string(line);
}

// Stands in for the balloon: hands the lines back two frames after it opens.
struct QuickBalloon : engine::Component {
    // Static, so the record outlives the balloon objects and their scene; StoryTest::SetUp clears
    // it.
    inline static std::vector<std::string> shown;
    int frames = 0;
    void Start() override {
        // An unset value becomes an empty list, on which at(0) throws, so a balloon opened without
        // text is not recorded as a blank line.
        if (auto* ev = engine::FindObjectOfType<App::Eventer>()) shown.push_back(ev->TextEventData.value_or(std::vector<std::string>{}).at(0));
    }
    void Update() override {
        // The first Update only counts. From the second on the lines are reset, which is the sign
        // that the text has been read.
        if (++frames < 2) return;
        if (auto* ev = engine::FindObjectOfType<App::Eventer>()) ev->TextEventData.reset();
    }
};

// The story scene from the real assets over a miniature "Game" (save, controller, fader, main
// camera), with a text table of the test's own.
class StoryTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::Engine::Init({});  // input each frame
        engine::InitAssets(OV_ASSETS_DIR);
        App::RegisterGameTypes();
        savedTable_ = App::TextData::_Data;
        savedCode_ = App::TextData::_LanguageCode;
        App::TextData::_LanguageCode = "_en";
        engine::Input::Reset();
        engine::Input::ClearBackends();
        QuickBalloon::shown.clear();
        engine::SceneManager::RegisterScene("ScenarioText", [](engine::Scene&) {
            engine::GameObject::Create("Balloon")->AddComponent<QuickBalloon>();
            return true;
        });
        engine::SceneManager::RegisterScene("Tutorial", [](engine::Scene&) { return true; });
        SetStage({Phase(T::Score, 10.f), Phase(T::BossVitality, 0.f), Phase(T::Immediately)});
    }
    void TearDown() override {
        App::TextData::_Data = savedTable_;
        App::TextData::_LanguageCode = savedCode_;
        // A test may have pointed the assets at another folder, so the usual root is set again for
        // whatever runs next.
        engine::InitAssets(OV_ASSETS_DIR);
        engine::Input::Reset();
        FlowTest::TearDown();
    }
    void AddToScene(engine::GameObject* root) override {
        fader = engine::GameObject::Create("FadeManager", root->transform())->AddComponent<Core::FadeManager>();
        auto* cam = engine::GameObject::Create("Main Camera", root->transform());
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        // A distinctive mask that tests can recognise: 0 means the field is hidden, and 0x5 coming
        // back shows that the camera was restored.
        camera->SetCullingMask(0x5u);
        if (withEventer) {
            ui = engine::GameObject::Create("UIManager", root->transform())->AddComponent<App::UIManager>();
            eventer = engine::GameObject::Create("Eventer", root->transform())->AddComponent<App::Eventer>();
        }
    }
    // Replaces the whole table, so a line that a test does not list does not exist for the story.
    static void UseTable(Table t) { App::TextData::_Data = std::move(t); }

    // Save and controller, then counts every ScenarioFinished.
    void Begin(int playCount = 1) {
        auto* save = MakeSave();
        save->Game().PlayCount = playCount;
        // The hook edits the save before the scene is made, so objects in the scene start out with
        // the changed data.
        if (beforeScene) beforeScene(save->Game());
        MakeScene();
        // Subscribed before the caller takes its next Step, so events from then on are recorded.
        // The alpha is sampled inside the callback because the fader may have moved on by the time
        // a test looks at it.
        gc->StreamEvent().Subscribe([this](const GameEvent& e) {
            events.push_back(e);
            if (e == GameEvent::ScenarioFinished) {
                ++finished;
                alphaAtFinish = fader->FadeAlpha();
            }
        });
    }
    // Opens the story scene for scenario `no` with `prefix` as the sequencer does.
    ScenarioEvent* Open(int no, const char* prefix = "Scenario") {
        // Both values are static and must be set before the load, since the scene's object does
        // not exist yet to receive them. The Step gives the additive load a frame before the
        // object is looked up.
        ScenarioEvent::EventNo = no;
        ScenarioEvent::EventPrefix = prefix;
        engine::SceneManager::LoadScene("ScenarioEvent", engine::LoadSceneMode::Additive);
        Step();
        return engine::FindObjectOfType<ScenarioEvent>();
    }
    ScenarioEvent* Story() const { return engine::FindObjectOfType<ScenarioEvent>(); }

    // What is on screen behind the text panel (the black panel is lifted for its own part only).
    static std::string Panel(ScenarioEvent* s) {
        // Half alpha is the dividing line, so a panel in mid-fade still counts as one or the
        // other. With no other panel active, a lifted black gives "Black" and an opaque one "?",
        // which no expected list contains.
        const bool lifted = s->_Black->GetComponent<engine::CanvasGroup>()->alpha() < 0.5f;
        std::string shown;
        // More than one active panel is joined with a plus, so a portrait left on behind the death
        // picture would read "Death+Human" and fail the comparison.
        for (auto [go, name] : {std::pair{s->_Death.get(), "Death"}, {s->_Human.get(), "Human"}, {s->_WorldMap.get(), "Map"}})
            if (go->activeSelf()) shown += shown.empty() ? name : std::string("+") + name;
        if (shown.empty()) return lifted ? "Black" : "?";
        return lifted ? shown + " over lifted black" : shown;
    }
    // Reads the story as a player: each new line is noted with its panel; a line is tapped
    // (completing it first when it is still typing) after a moment. Stops when the story has
    // published ScenarioFinished, or after `maxFrames`.
    std::vector<std::string> Read(int maxFrames = 6000) {
        std::vector<std::string> seen;
        std::string last;
        int wait = 0;
        // The loop does not run at all when finished is already above zero, so a test that reads
        // several stories must reset the count in between.
        for (int i = 0; i < maxFrames && finished == 0; ++i) {
            auto* s = Story();
            if (s && s->IsShowingText()) {
                // The text component holds the whole line even while it is still typing, so each
                // line gives one entry instead of a row of growing pieces. Two equal lines in
                // succession would be noted once.
                const std::string& now = s->_Text->text();
                if (now != last) {
                    seen.push_back(Panel(s) + ":" + now);
                    last = now;
                }
                // The count covers frames with text on screen and is not restarted when the line
                // changes. Tap takes two Steps of its own, hence the continue, and maxFrames
                // therefore limits turns of the loop rather than frames.
                if (++wait >= 20) {
                    wait = 0;
                    Tap();
                    continue;
                }
            }
            Step();
        }
        return seen;
    }
    static void Tap() {
        // Press and release go into separate frames, so the scene meets them in two updates as it
        // would with a real finger.
        engine::Input::Inject({PointerEvent::Kind::Down, {540, 960}});
        Step();
        engine::Input::Inject({PointerEvent::Kind::Up, {540, 960}});
        Step();
    }

    Core::FadeManager* fader = nullptr;
    engine::Camera* camera = nullptr;
    App::Eventer* eventer = nullptr;
    App::UIManager* ui = nullptr;
    bool withEventer = false;
    // Stays set until it is replaced, so a test that calls Begin repeatedly assigns it anew or
    // keeps the same edit.
    std::function<void(App::SaveManager::GameData&)> beforeScene;
    std::vector<GameEvent> events;
    int finished = 0;
    // Starts at a value that no fade has, so a finish that never came cannot pass for a black
    // screen.
    float alphaAtFinish = -1.f;

private:
    std::optional<std::map<std::string, std::string>> savedTable_;
    std::string savedCode_;
};

TEST_F(StoryTest, PagesPlayTheirPartsInOrderAndTheStoryEndsOnceAtTheFirstEmptyPage) {
    struct Case {
        const char* name;
        const char* prefix;
        Table table;
        std::vector<std::string> expected;
    };
    // The table is a std::map, so walking it would give Black, Death, Human, Map. The second case
    // expects map, black, portrait, death, which shows that the order comes from the story and not
    // from the table.
    const std::vector<Case> cases = {
        {"only a death part", "Scenario", {{Key("Scenario1_Death") + "_en", "Down it goes."}}, {"Death:Down it goes."}},
        {"a page's parts play map, black, portrait, death whatever the file order",
         "Scenario",
         {{Key("Scenario1_Death") + "_en", "d"}, {Key("Scenario1_Human") + "_en", "h"}, {Key("Scenario1_Black") + "_en", "b"},
          {Key("Scenario1_Map", 0) + "_en", "m0"}, {Key("Scenario1_Map", 1) + "_en", "m1"}},
         {"Map:m0", "Map:m1", "Black:b", "Human over lifted black:h", "Death over lifted black:d"}},
        {"page 3 is empty: page 4 is never reached",
         "Scenario",
         {{Key("Scenario1_Map") + "_en", "one"}, {Key("Scenario2_Black") + "_en", "two"}, {Key("Scenario2_Human") + "_en", "three"},
          {Key("Scenario4_Map") + "_en", "four"}},
         {"Map:one", "Black:two", "Human over lifted black:three"}},
        {"the black panel is lowered again for the next page",
         "Scenario",
         {{Key("Scenario1_Black") + "_en", "dark"}, {Key("Scenario2_Map") + "_en", "chart"}},
         {"Black:dark", "Map:chart"}},
        {"an ending reads the Ending pages only", "Ending",
         {{Key("Scenario1_Map") + "_en", "not this"}, {Key("Ending1_Black") + "_en", "the end"}}, {"Black:the end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new world, but the counters belong to the fixture and are cleared by
        // hand. A finished count of 1 left by the previous case would make Read return an empty
        // list at once.
        engine::World::Reset();
        finished = 0;
        events.clear();
        UseTable(c.table);
        Begin();
        Step();
        auto* story = Open(1, c.prefix);
        ASSERT_NE(story, nullptr);
        EXPECT_EQ(Read(), c.expected);
        ASSERT_EQ(finished, 1);
        EXPECT_FLOAT_EQ(alphaAtFinish, 1.f);  // published once the screen has gone black
        // The extra frames give a second ScenarioFinished time to appear. This fixture has no
        // Eventer to unload the scene, so the story pointer is still usable below.
        Step(200);
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(story->IsClosing());
    }
}

TEST_F(StoryTest, EveryScenarioMarksItsSectorAndAimsAtItsPortrait) {
    // Fourteen runs, two rounds times seven scenarios. The scenario number is used as the stage in
    // the keys, so the table has text for just the pair being run and a wrong stage or round would
    // show nothing.
    for (int round : {1, 2}) {
        for (int no = 1; no <= 7; ++no) {
            SCOPED_TRACE("round " + std::to_string(round) + ", scenario " + std::to_string(no));
            engine::World::Reset();
            finished = 0;
            UseTable({{Key("Scenario1_Map", 0, no, round) + "_en", "where"}, {Key("Scenario1_Human", 0, no, round) + "_en", "who"}});
            beforeScene = [round](App::SaveManager::GameData& g) { g.ScenarioFlag.Round = round; };
            Begin();
            Step();
            auto* s = Open(no);
            ASSERT_NE(s, nullptr);
            // The checks below index these lists with no - 1, so scenario 7 reads entry 6;
            // asserting the sizes first stops the test before a read past the end.
            ASSERT_EQ(s->_PositionMap.size(), 7u);
            ASSERT_EQ(s->_PositionHuman.size(), 7u);
            ASSERT_EQ(s->_HumanCenterPos.size(), 7u);

            // The bound keeps a story that never shows text from hanging the test.
            for (int i = 0; i < 600 && !s->IsShowingText(); ++i) Step();
            ASSERT_EQ(Panel(s), "Map");
            auto* marker = s->_TargetMap.get();
            EXPECT_EQ(marker->activeSelf(), round == 1);  // the next target is marked in the first round only
            const auto at = s->_PositionMap[no - 1]->transform()->position();
            EXPECT_NEAR(marker->transform()->position().x, at.x, 0.5f);
            EXPECT_NEAR(marker->transform()->position().y, at.y, 0.5f);
            auto* spin = marker->transform()->GetChild(0);
            const float before = spin->localEulerAngles().z;
            Step(30);
            // A falling z angle is a clockwise turn. Raw angles are compared, so the wait must
            // stay short enough not to wrap past zero. The check also runs in round 2, where the
            // marker is inactive, so the turning must not depend on it being shown.
            EXPECT_LT(spin->localEulerAngles().z, before);  // turning clockwise

            // The thirty frames above have let the short line finish typing, so one tap moves on
            // to the portrait instead of completing the line.
            Tap();
            for (int i = 0; i < 600 && !(s->IsShowingText() && s->_Text->text() == "who"); ++i) Step();
            ASSERT_EQ(Panel(s), "Human");
            EXPECT_FALSE(s->_WorldMap->activeSelf());
            // The aimed point of the portrait lies under the mark, at the scenario's centre.
            const auto aim = s->_PositionHuman[no - 1]->transform()->position();
            const auto mark = s->_TargetHuman->transform()->position();
            EXPECT_NEAR(aim.x, mark.x, 0.5f);
            EXPECT_NEAR(aim.y, mark.y, 0.5f);
            EXPECT_NEAR(s->_TargetHuman->transform()->localPosition().x, s->_HumanCenterPos[no - 1].x, 0.01f);
            EXPECT_NEAR(s->_TargetHuman->transform()->localPosition().y, s->_HumanCenterPos[no - 1].y, 0.01f);
            // The small mark sits on the same point of the small roster.
            auto* roster = s->_Human->transform()->Find("Roster");
            ASSERT_NE(roster, nullptr);
            // The aimed point's local position in the large portrait is carried through the
            // roster's own transform, which gives the matching spot on the smaller copy whatever
            // its scale and place.
            const auto small = roster->TransformPoint(s->_PositionHuman[no - 1]->transform()->localPosition());
            EXPECT_NEAR(s->_TargetHumanMini->transform()->position().x, small.x, 0.5f);
            EXPECT_NEAR(s->_TargetHumanMini->transform()->position().y, small.y, 0.5f);

            // Only runs the story to its end; the lines it returns were already checked above.
            Read();
            EXPECT_EQ(finished, 1);
        }
    }
}

TEST_F(StoryTest, AFingerHeldFromBeforeDoesNotSkipTheFirstLine) {
    UseTable({{Key("Scenario1_Black", 0) + "_en", "A long first line that types for a while."},
              {Key("Scenario1_Black", 1) + "_en", "Second."}});
    Begin();
    Step();
    // The Step inside Open is the first to process this press, so the finger is already down when
    // the story comes up.
    engine::Input::Inject({PointerEvent::Kind::Down, {540, 960}});  // pressed in the game, before the story
    auto* s = Open(1);
    for (int i = 0; i < 600 && !s->IsShowingText(); ++i) Step();
    ASSERT_TRUE(s->IsShowingText());
    // The line has to be typing still, otherwise the check after the release would prove nothing.
    // That is why the first line is long.
    ASSERT_FALSE(s->_Anim->isComplete());
    engine::Input::Inject({PointerEvent::Kind::Up, {540, 960}});
    Step(2);
    EXPECT_FALSE(s->_Anim->isComplete());  // that release belonged to the earlier press
    Tap();
    EXPECT_TRUE(s->_Anim->isComplete());  // a real tap completes the line
    EXPECT_EQ(s->_Text->text(), "A long first line that types for a while.");
    Tap();
    EXPECT_EQ(s->_Text->text(), "Second.");
}

// The sequencer around the story scene.
class StorySequenceTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        // Must be set before Begin, because AddToScene reads it while the scene is being built.
        withEventer = true;
    }
    // Every frame: the main camera's culling mask and whether the fader covers the screen.
    void Watch(int frames, bool tapStory = false) {
        for (int i = 0; i < frames; ++i) {
            // A turn that taps runs two frames inside Tap and records nothing, so masks and
            // maxFade sample the remaining turns. Tapping goes by the turn number, at turns 0, 20,
            // 40 and so on.
            if (tapStory && Story() && Story()->IsShowingText() && i % 20 == 0) {
                Tap();
                continue;
            }
            Step();
            masks.push_back(camera->cullingMask());
            maxFade = std::max(maxFade, fader->FadeAlpha());
            if (Story()) storyOpenFrames++;
        }
    }
    std::vector<std::uint32_t> masks;
    float maxFade = 0.f;
    int storyOpenFrames = 0;
};

TEST_F(StorySequenceTest, TheFirstInitPlaysScenarioOneThenTheStageStarts) {
    UseTable({{Key("Scenario1_Map") + "_en", "Go."}, {Key("Start") + "_en", "Stage one."}});
    Begin();
    Watch(1500, true);
    EXPECT_EQ(finished, 1);
    EXPECT_GT(storyOpenFrames, 0);
    EXPECT_EQ(Story(), nullptr);  // unloaded again
    EXPECT_EQ(engine::SceneManager::GetSceneByName("ScenarioEvent"), nullptr);
    EXPECT_EQ(camera->cullingMask(), 0x5u);
    EXPECT_NE(std::find(masks.begin(), masks.end(), 0u), masks.end());  // the field was hidden meanwhile
    // If the event was never recorded, finish equals end and the search below covers an empty
    // range, so that check fails as well.
    auto finish = std::find(events.begin(), events.end(), GameEvent::ScenarioFinished);
    EXPECT_NE(std::find(finish, events.end(), GameEvent::WaitTap), events.end());  // the stage starts after it
    EXPECT_EQ(QuickBalloon::shown, (std::vector<std::string>{"Stage one."}));
    // This is the flag in the save, separate from the static ScenarioEvent::EventNo that selects
    // the scene's content.
    EXPECT_EQ(App::SaveManager::Instance()->Game().ScenarioFlag.EventNo, 0);
}

TEST_F(StorySequenceTest, WithoutTheSceneOnDiskTheStageStartsWithoutAnyBlack) {
    const auto empty = dir_ / "assets";
    std::filesystem::create_directories(empty / "scenes");
    engine::InitAssets(empty.string());  // a damaged install: no scene files at all
    // The table does hold scenario and ending lines, so the absent scene is the only reason for
    // the story to be skipped.
    UseTable({{Key("Scenario1_Map") + "_en", "Go."}, {Key("Start") + "_en", "Stage one."},
              {Key("Clear") + "_en", "Cleared."}, {Key("Ending1_Black") + "_en", "The end."}});
    Begin();
    ASSERT_FALSE(engine::SceneManager::Exists("ScenarioEvent"));
    Watch(120);
    EXPECT_EQ(std::count(events.begin(), events.end(), GameEvent::WaitTap), 1);
    EXPECT_EQ(QuickBalloon::shown, (std::vector<std::string>{"Stage one."}));
    EXPECT_EQ(App::SaveManager::Instance()->Game().ScenarioFlag.EventNo, 0);
    EXPECT_EQ(maxFade, 0.f);
    // Each sampled mask must be 0x5. Watch ran without tapping, so there are 120 samples and the
    // comparison is not between two empty lists.
    EXPECT_EQ(std::count(masks.begin(), masks.end(), 0x5u), static_cast<long>(masks.size()));  // never hidden

    // A stage clear with an ending: the white flash of the clear only, no black-out.
    gc->SendStatus(App::GameStatus::Play);
    gc->SendEvent(GameEvent::StageClear);
    Step(400, 0.02f);
    EXPECT_NE(std::find(events.begin(), events.end(), GameEvent::StageClearEventFinished), events.end());
    EXPECT_EQ(fader->OverlayColor(), 1);  // the last fade was the clear's white
    EXPECT_EQ(finished, 0);
}

TEST_F(StorySequenceTest, TheEndingPlaysAfterTheClearTextAndBeforeTheStageMovesOn) {
    UseTable({{Key("Clear", 0, 7) + "_en", "Cleared."}, {Key("Ending1_Death", 0, 7) + "_en", "Boom."},
              {Key("Ending2_Black", 0, 7) + "_en", "Home."}});
    beforeScene = [](App::SaveManager::GameData& g) {
        // The index counts from zero and StageNo from one, so 6 and 7 name the same stage, the one
        // used in the keys above.
        g.ProgressStageIndex = 6;
        g.ScenarioFlag.EventNo = 0;
        g.ScenarioFlag.StageNo = 7;
        g.ScenarioFlag.PhaseNo = 3;
    };
    Begin(5);
    // Index 6 needs a seventh level to exist; the added entries are copies of the first. This
    // happens before the first frames run.
    design->LevelDesign.resize(7, design->LevelDesign[0]);
    Watch(10);
    // Both subscriptions and the loop below append to this one list, which makes the order across
    // the two streams and the scene's opening comparable.
    std::vector<std::string> order;
    gc->StreamStatus().Subscribe([&](const App::GameStatus& st) {
        if (st == App::GameStatus::GameOver) order.push_back("GameOver");
    });
    gc->StreamEvent().Subscribe([&](const GameEvent& e) {
        if (e == GameEvent::ScenarioFinished) order.push_back("ScenarioFinished");
        if (e == GameEvent::StageClearEventFinished) order.push_back("Finished");
    });
    gc->SendStatus(App::GameStatus::Play);
    gc->SendEvent(GameEvent::StageClear);
    bool sawEnding = false;
    for (int i = 0; i < 4000 && std::find(order.begin(), order.end(), "Finished") == order.end(); ++i) {
        // Runs once, on the first turn that finds the story open, so the checks inside see the
        // state at that moment and not after the ending has moved things on.
        if (auto* s = Story(); s && !sawEnding) {
            sawEnding = true;
            order.push_back("Ending");
            EXPECT_EQ(ScenarioEvent::EventNo, 7);
            EXPECT_EQ(ScenarioEvent::EventPrefix, "Ending");
            EXPECT_EQ(QuickBalloon::shown, (std::vector<std::string>{"Cleared."}));  // after the clear text
            EXPECT_EQ(App::SaveManager::Instance()->Game().ScenarioFlag.StageNo, 7);  // flags not moved yet
        }
        if (Story() && Story()->IsShowingText() && i % 20 == 0) Tap();
        else Step();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"GameOver", "Ending", "ScenarioFinished", "Finished"}));
    EXPECT_EQ(engine::SceneManager::GetSceneByName("ScenarioEvent"), nullptr);
    EXPECT_EQ(camera->cullingMask(), 0x5u);
    EXPECT_EQ(App::SaveManager::Instance()->Game().ScenarioFlag.StageNo, 1);  // round 2 begins at stage 1
}

}  // namespace
}  // namespace storytest
