/*
 * Boots the game in a test world, once through the "Boot" scene and twice straight from "Game",
 * and checks which services, save data and log lines are there afterwards. The fixture gathers
 * asset errors in a string and puts process-wide state back to its start before each test, since
 * that state would otherwise carry over from the test before. Tests load a scene, then advance
 * frames with Step; what is expected between two steps depends on how many frames have run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/boot/Init.h"
#include "game/Instance.h"
#include "game/data/ResourceManager.h"
#include "game/boot/Splash.h"
#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"
#include "game/pool/EffectManager.h"
#include "game/numbers/DisplayLanguage.h"
#include "game/save/SaveManagerComponent.h"
#include "game/services/Attribution.h"
#include "game/services/GAUtility.h"
#include "game/text/TextData.h"
#include "game/tables/WeaponManagerComponent.h"
#include "tests/support/GameTestWorld.h"

namespace {

class BootTest : public ovtest::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        // The lambda writes to this fixture's string, so TearDown has to take the reporter off
        // again; an asset error reported later would otherwise reach a destroyed fixture.
        engine::Resources::SetErrorReporter([this](const engine::AssetError& e) { errors += e.ToString() + "\n"; });
        Utility::GAUtility::ResetForTest();
        Utility::Attribution::Instance().ClearForTest(false);
        // Starting from false gives the later check its meaning: a true value can then only come
        // from the boot under test.
        Scene::Init::IsSetup().SetValue(false);
    }
    void TearDown() override {
        // Booting turns multi-touch off, and the input state is shared, so it is turned on again
        // for the tests that follow.
        engine::Input::SetMultiTouchEnabled(true);
        engine::Resources::SetErrorReporter(nullptr);
        GameWorldTest::TearDown();
    }
    std::string errors;
};

TEST_F(BootTest, BootStartsTheServicesAndLoadsGame) {
    // The capture starts before the scene loads because the log is later compared as a whole; one
    // extra line, or one printed in another order, fails the test.
    testing::internal::CaptureStdout();
    ASSERT_NE(engine::SceneManager::LoadSceneNow("Boot"), nullptr);
    EXPECT_EQ(errors, "");
    Step(1);  // Init's first frame: services up, "Game" asked for
    ASSERT_NE(engine::FindObjectOfType<Utility::Splash>(), nullptr);
    EXPECT_FALSE(engine::FindObjectOfType<Utility::Splash>()->IsFading());  // still on "Boot"
    EXPECT_TRUE(Scene::Init::IsSetup().Value());
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    EXPECT_TRUE(Utility::GAUtility::IsInitialized());
    EXPECT_TRUE(Utility::Attribution::Instance().IsConnected());
    // These frames carry out the scene change that was asked for in the first one, and let the
    // objects in "Game" initialise and log.
    Step(2);
    // The craft mounts the default weapon at Init, then the controller logs the status.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "slot:0 no: 98 lv:1\nGameStatus Init\n");
    ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Game");
    // The "Init" object does not survive the scene change, while the splash does: it is looked up
    // again further down and must still exist.
    EXPECT_EQ(engine::GameObject::Find("Init"), nullptr);
    ASSERT_NE(App::GameController::Instance(), nullptr);

    // One save service, persistent, whose tree passed the load repairs.
    EXPECT_EQ(engine::FindObjectsOfType<App::SaveManagerComponent>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<App::WeaponManagerComponent>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<App::ResourceManager>().size(), 1u);
    App::SaveManager* save = App::SaveManager::Instance();
    ASSERT_NE(save, nullptr);
    // The default save has been written exactly once by now; the reload test uses the same count
    // to show that nothing writes it again.
    EXPECT_EQ(save->System().SaveCount, 1);
    EXPECT_EQ(save->Game().EquipWeaponNo, (std::vector<std::int32_t>{98}));
    ASSERT_EQ(save->Game().WeaponList.size(), 1u);
    EXPECT_EQ(save->Game().WeaponList[0].No, 98);
    EXPECT_EQ(save->Game().WeaponList[0].Lv, 1u);
    EXPECT_EQ(save->Game().Guid.size(), 36u);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "game.bin"));

    // The controller equipped the starter weapon.
    ASSERT_EQ(App::GameController::Instance()->EquipList().size(), 1u);
    EXPECT_EQ(App::GameController::Instance()->EquipList()[0].WeaponNo(), 98);

    // The splash fades out once "Game" is active, then goes.
    auto* splash = engine::FindObjectOfType<Utility::Splash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->IsFading());
    // Forty frames outlast the fade, after which the splash must have removed itself from the
    // world.
    Step(40);
    EXPECT_EQ(engine::FindObjectOfType<Utility::Splash>(), nullptr);
}

// Here "Game" is opened without passing through "Boot", yet the same two log lines and a full set
// of services must appear.
TEST_F(BootTest, GameSceneAloneStartsAPlay) {
    testing::internal::CaptureStdout();
    ASSERT_NE(engine::SceneManager::LoadSceneNow("Game"), nullptr);
    EXPECT_EQ(errors, "");
    Step(1);
    // The craft mounts the default weapon at Init, then the controller logs the status.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "slot:0 no: 98 lv:1\nGameStatus Init\n");
    EXPECT_NE(App::Instance::save(), nullptr);
    EXPECT_NE(App::Instance::game(), nullptr);
    EXPECT_NE(App::Instance::res(), nullptr);
    EXPECT_NE(App::Instance::fade(), nullptr);
    EXPECT_NE(App::Instance::sound(), nullptr);
    EXPECT_NE(App::Instance::ui(), nullptr);
    // Comparing the accessor with a search of the world shows that it hands out the component
    // living in the scene.
    EXPECT_EQ(App::Instance::ui(), engine::FindObjectOfType<App::UIManager>());
    EXPECT_NE(App::Instance::eft(), nullptr);
    EXPECT_EQ(App::Instance::eft(), engine::FindObjectOfType<App::EffectManager>());
    EXPECT_NE(App::WeaponManager::Instance(), nullptr);
    EXPECT_FALSE(App::TextData::Get("Text_Ranking").empty());
}

TEST_F(BootTest, ReloadingGameKeepsOneSetOfServices) {
    ASSERT_NE(engine::SceneManager::LoadSceneNow("Game"), nullptr);
    Step(1);
    App::SaveManager* first = App::SaveManager::Instance();
    // LoadScene only asks for the change, unlike LoadSceneNow, which returns the loaded scene; the
    // new scene is there after the next steps.
    engine::SceneManager::LoadScene("Game");
    Step(2);
    // The same pointer together with a count of one means that the first service outlived the
    // reload and no second one stands beside it.
    EXPECT_EQ(App::SaveManager::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<App::SaveManagerComponent>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<App::GameController>().size(), 1u);
    EXPECT_EQ(first->System().SaveCount, 1);  // no second default write
}

}  // namespace
