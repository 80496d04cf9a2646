/*
 * Drives the play countdown, its label and the UI manager through a simulated scene, and checks
 * number formatting and icon choice without one. A countdown test calls Begin to set up stage,
 * save, scene and player data, then Play to start the clock, and Step(n, dt) to move it by n
 * frames of dt seconds. Events and statuses go in through the shared gc, and the tests read back
 * the timer, the label and the count of GameOver statuses. The UI manager test also compares the
 * ticket stream with the save, since both must hold the same number.
 */
#include <gtest/gtest.h>

#include "game/flow/CountDown.h"
#include "game/ui/UIManager.h"
#include "tests/game/flow/FlowFixture.h"

namespace flowtest {
namespace {

using App::GameEvent;
using App::GameStatus;
using T = App::TransitionType;

class CountDownTest : public FlowTest {
protected:
    void AddToScene(engine::GameObject* root) override {
        auto* go = engine::GameObject::Create("CountDown", root->transform());
        go->SetTag("CountDown");
        timer = go->AddComponent<App::CountDown>();
        label = go->AddComponent<App::View::CountDown>();
    }
    // The single Score phase has a target far out of reach, so the stage stays in one phase and
    // the clock alone decides the end. The player data and the subscription need gc, so they
    // follow MakeScene; both are in place before the first Step.
    void Begin(float penalty = 5.f) {
        SetStage({Phase(T::Score, 1e9f)});
        MakeSave();
        MakeScene();
        auto player = std::make_shared<App::DataPlayer>();
        player->PenaltySec = penalty;
        gc->SetDataPlayer(player);
        gc->StreamStatus().Subscribe([this](const GameStatus& s) {
            if (s == GameStatus::GameOver) ++gameOvers;
        });
        Step();
    }
    App::CountDown* timer = nullptr;
    App::View::CountDown* label = nullptr;
    int gameOvers = 0;
};

TEST_F(CountDownTest, RunsOutAfterThePlayTimeOnce) {
    Begin();
    EXPECT_EQ(label->LabelText(), "30.00");
    Step(10, 0.5f);
    EXPECT_FLOAT_EQ(timer->Timer(), 30.f);  // not before Play
    Play();
    // 59 frames of 0.5 s take 29.5 s from 30, which leaves one last frame to reach exactly zero.
    Step(59, 0.5f);
    EXPECT_FLOAT_EQ(timer->Timer(), 0.5f);
    EXPECT_EQ(gameOvers, 0);
    Step(1, 0.5f);
    EXPECT_EQ(timer->Timer(), 0.f);
    EXPECT_EQ(label->LabelText(), "0.00");
    EXPECT_EQ(gameOvers, 1);
    gc->SendEvent(GameEvent::Death);  // after the end a hit ends nothing again
    Step(3, 0.5f);
    EXPECT_EQ(gameOvers, 1);
}

TEST_F(CountDownTest, PenaltyBelowZeroEndsThePlayAtTheEndOfThatFrame) {
    Begin(5.f);
    Play();
    Step(53, 0.5f);  // 3.5 s left
    ASSERT_FLOAT_EQ(timer->Timer(), 3.5f);
    // A hit inside a frame: the timer goes to -1.5 unclamped, the label reads 0.00, and the status
    // becomes GameOver only at that frame's end.
    bool endedInFrame = false;
    struct Hit : engine::Component {
        std::function<void()> fn;
        void Update() override {
            if (fn) fn();
            // Clearing fn makes the hit fire in one frame alone; a second Death would take another
            // 5 s off the timer.
            fn = nullptr;
        }
    };
    auto* hit = engine::GameObject::Create("Hit")->AddComponent<Hit>();
    hit->fn = [&] {
        gc->SendEvent(GameEvent::Death);
        endedInFrame = gameOvers > 0;
    };
    // A frame of zero length keeps elapsed time out of the result, so the change from 3.5 to -1.5
    // is the 5 s penalty alone.
    Step(1, 0.f);
    EXPECT_FALSE(endedInFrame);
    EXPECT_FLOAT_EQ(timer->Timer(), -1.5f);
    EXPECT_EQ(label->LabelText(), "0.00");
    EXPECT_EQ(gameOvers, 1);
    EXPECT_FALSE(timer->IsRunning());
}

TEST_F(CountDownTest, StageClearFreezesTheTimerUntilTheNextInit) {
    Begin();
    Play();
    Step(5, 0.5f);
    gc->SendEvent(GameEvent::StageClear);
    // The value is read after the event and compared later, so the ten frames that follow would
    // show up as a 5 s drop if the clock still ran.
    const float left = timer->Timer();
    Step(10, 0.5f);
    EXPECT_FLOAT_EQ(timer->Timer(), left);
    EXPECT_EQ(gameOvers, 0);
    gc->SendStatus(GameStatus::Init);
    EXPECT_FLOAT_EQ(timer->Timer(), 30.f);
}

TEST(CountDownLabel, FormatsTwoDecimalsAndRaisesNegativesToZero) {
    EXPECT_EQ(App::View::CountDown::Format(30.f), "30.00");
    EXPECT_EQ(App::View::CountDown::Format(4.27f), "4.27");
    EXPECT_EQ(App::View::CountDown::Format(-1.5f), "0.00");
    EXPECT_EQ(App::View::CountDown::Format(0.f), "0.00");
}

class UIManagerTest : public FlowTest {};

TEST_F(UIManagerTest, TicketsHeadersAndIds) {
    auto* save = MakeSave();
    save->Game().GachaTicket = 2;
    SetStage({Phase(T::Score, 1e9f)});
    MakeScene();
    auto* ui = engine::GameObject::Create("UIManager")->AddComponent<App::UIManager>();
    Step();
    ASSERT_EQ(App::UIManager::Instance(), ui);

    EXPECT_EQ(ui->StreamGachaTicket().Value(), 2);
    // Taking 3 from 2 stops at 0 instead of going to -1, in the stream and in the save alike. The
    // next add therefore gives 4, not 3.
    ui->AddGachaTicket(-3);
    EXPECT_EQ(ui->StreamGachaTicket().Value(), 0);
    EXPECT_EQ(save->Game().GachaTicket, 0);
    ui->AddGachaTicket(4);
    EXPECT_EQ(save->Game().GachaTicket, 4);

    std::vector<std::optional<App::UIManager::HeaderParameter>> seen;
    // Each of the six header calls below publishes once and subscribing itself publishes nothing,
    // so seen[i] belongs to call i.
    ui->OnHeader().Subscribe([&](const std::optional<App::UIManager::HeaderParameter>& p) { seen.push_back(p); });
    ui->PushHeader("Text_Custom");
    ui->PushHeader("Text_Equip");
    // The set text is shown at hierarchy 2, the number of headers pushed so far, but is not
    // stacked itself: the next pop removes Text_Equip and publishes Text_Custom.
    ui->SetHeaderText("Text_Gacha");
    ui->PopHeader();
    ui->PopHeader();
    ui->RestoreHeaderText();
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0]->TextId, "Text_Custom");
    EXPECT_EQ(seen[0]->Hierarchy, 0);
    EXPECT_EQ(seen[1]->Hierarchy, 1);
    EXPECT_EQ(seen[2]->TextId, "Text_Gacha");
    EXPECT_EQ(seen[2]->Hierarchy, 2);
    EXPECT_EQ(seen[3]->TextId, "Text_Custom");
    EXPECT_FALSE(seen[4].has_value());  // popping the last publishes none
    EXPECT_FALSE(seen[5].has_value());

    // Ids restart at 1 on every Init.
    EXPECT_EQ(gc->Id(), 1);
    EXPECT_EQ(gc->Id(), 2);
    gc->SendStatus(GameStatus::Init);
    EXPECT_EQ(gc->Id(), 1);
}

TEST(UIManagerIcons, ShellKindIndexAndLanguageSets) {
    using App::ShellType;
    const std::pair<ShellType, int> cases[] = {
        {ShellType::Normal, 0},  {ShellType::Laser, 1},         {ShellType::Refraction, 1}, {ShellType::Reflection, 2},
        {ShellType::Through, 1}, {ShellType::BothSideLaser, 1}, {ShellType::FullScreen, 1}, {ShellType::Max, 0},
    };
    for (auto [type, index] : cases) EXPECT_EQ(App::UIManager::ShellTypeIconIndex(type), index);

    // A bare instance without a scene is enough here, because these lookups depend on the sprite
    // lists filled in below.
    App::UIManager ui;
    ui._SpriteShellTypeBig = {"ja0", "ja1", "ja2"};
    ui._SpriteShellTypeBig_en = {"en0", "en1", "en2"};
    ui._SpriteShellTypeBig_zh = {"zh0", "zh1", "zh2"};
    using App::DisplayLanguage;
    EXPECT_EQ(ui.ShellTypeBigSet(DisplayLanguage::Japanese)[0].path(), "ja0");
    EXPECT_EQ(ui.ShellTypeBigSet(DisplayLanguage::ChineseTraditional)[0].path(), "zh0");
    EXPECT_EQ(ui.ShellTypeBigSet(DisplayLanguage::Chinese)[0].path(), "zh0");
    // Korean has no set of its own and falls back to the English one, while both Chinese settings
    // above share the zh set.
    EXPECT_EQ(ui.ShellTypeBigSet(DisplayLanguage::Korean)[0].path(), "en0");
    ui._SpriteRarity = {"r", "sr"};
    EXPECT_EQ(ui.GetRaritySprite(App::Rarity::SR).path(), "sr");
    EXPECT_TRUE(ui.GetRaritySprite(App::Rarity::SSR).empty());  // missing entry: no sprite
}

}  // namespace
}  // namespace flowtest
