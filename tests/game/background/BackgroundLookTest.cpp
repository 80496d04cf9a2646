/*
 * Renders the background template in a real window and saves a picture at chosen moments. The one
 * test builds the services, controller and camera, then moves through the stages by writing the
 * save and sending Retry, and brings the boss in and out by event. It skips itself when no output
 * folder is given or no window opens, and it judges only whether each picture could be saved.
 */
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlWindow.h"
#include "game/data/DataGame.h"
#include "game/data/DataLevelDesign.h"
#include "game/flow/GameController.h"
#include "game/flow/IdentificationManager.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveManagerComponent.h"
#include "game/background/CameraZoom.h"
#include "game/tables/WeaponManagerComponent.h"
#include "tests/support/GameTestWorld.h"

namespace {

// Pictures of the background for a person to look at: set OV_BG_SHOT_DIR (and a display) to get
// PNGs of stage 1, stage 4, a boss on stage 2 (tilted and zoomed out) and stage 7.
class BackgroundLook : public ovtest::GameWorldTest {};

TEST_F(BackgroundLook, Screenshots) {
    const char* dir = std::getenv("OV_BG_SHOT_DIR");
    if (!dir) GTEST_SKIP() << "OV_BG_SHOT_DIR not set";
    auto window = engine::SdlWindow::Open("background", 540, 960, false);
    if (!window) GTEST_SKIP() << "no display";
    engine::Renderer::SetBackend(window);

    auto* services = engine::GameObject::Create("Services");
    services->AddComponent<App::WeaponManagerComponent>();
    services->AddComponent<App::SaveManagerComponent>();
    auto* save = App::SaveManager::Instance();
    ASSERT_NE(save, nullptr);
    auto* go = engine::GameObject::Create("GameController");
    go->AddComponent<App::IdentificationManager>();
    auto* gc = go->AddComponent<App::GameController>();
    gc->_Asset = std::make_shared<App::DataGame>();
    auto design = std::make_shared<App::DataLevelDesign>();
    // Seven entries, so stage indices 0 to 6 are valid.
    design->LevelDesign.resize(7);
    gc->_AssetLevelDesign = design;

    // Batched, so the camera already has its tag, position and both components when EndBatch()
    // releases it.
    engine::World::BeginBatch();
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetLocalPosition({0.f, 0.f, -10.f});
    cam->AddComponent<engine::Camera>();
    cam->AddComponent<App::CameraZoom>();
    engine::World::EndBatch(cam);
    ASSERT_NE(engine::Instantiate("Bg/Background"), nullptr);

    auto shot = [&](const std::string& name) {
        engine::Renderer::RenderFrame();
        EXPECT_TRUE(window->SaveScreenshot(std::string(dir) + "/" + name + ".png"));
    };
    // Takes a stage index counted from 0, while the file names count from 1: stage(3) leads to
    // bg_stage4. The index must be in the save before Retry is sent, and two frames let the
    // controller take it up.
    auto stage = [&](int no) {
        save->Game().ProgressStageIndex = no;
        gc->SendStatus(App::GameStatus::Retry);
        Step(2);
    };
    Step(120);
    shot("bg_stage1");
    stage(3);
    Step(120);
    shot("bg_stage4");
    stage(1);
    Step(30);
    shot("bg_stage2");
    gc->SendEvent(App::GameEvent::BossAppear);
    Step(60);
    shot("bg_stage2_boss");
    gc->SendEvent(App::GameEvent::BossDissapear);
    stage(6);
    Step(60);
    shot("bg_stage7");
    // The renderer is static, so the window is detached to keep later tests from drawing into it.
    engine::Renderer::SetBackend(nullptr);
}

}  // namespace
