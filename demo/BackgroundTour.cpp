/*
 * Builds a scene with the background, a camera and the few game services set up here, then changes
 * its look on a frame count. The builder wires the objects once. After that the driver's Update
 * acts by writing the stage index into the save and sending statuses and events to the controller.
 */
#include "demo/BackgroundTour.h"

#include <memory>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/data/DataGame.h"
#include "game/data/DataLevelDesign.h"
#include "game/flow/GameController.h"
#include "game/flow/IdentificationManager.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveManagerComponent.h"
#include "game/background/CameraZoom.h"
#include "game/tables/WeaponManagerComponent.h"

namespace demo {

namespace {

// Changes the stage (or the boss state) every 120 frames.
class BackgroundTourDriver : public engine::Component {
public:
    App::GameController* controller = nullptr;

    void Update() override {
        ++frames_;
        // Acts on frames 120, 240, 360 and 480. Later multiples reach the default case, so the
        // last look stays.
        if (frames_ % kStepFrames != 0 || !controller) return;
        auto* save = App::SaveManager::Instance();
        switch (frames_ / kStepFrames) {
            case 1: Stage(save, 3); break;  // stage 4
            case 2: Stage(save, 1); break;  // stage 2
            case 3: controller->SendEvent(App::GameEvent::BossAppear); break;
            case 4:
                // The boss is sent away before the stage changes, so stage 7 does not start with
                // the boss state of step 3.
                controller->SendEvent(App::GameEvent::BossDissapear);
                Stage(save, 6);  // stage 7
                break;
            default: break;
        }
    }

private:
    static constexpr int kStepFrames = 120;
    void Stage(App::SaveManager* save, int index) {
        if (!save) return;
        // The index is stored before Retry goes out, so the new stage is already in the save when
        // the status is sent. Update has checked the controller by then.
        save->Game().ProgressStageIndex = index;
        controller->SendStatus(App::GameStatus::Retry);
    }
    int frames_ = 0;
};

bool BuildBackgroundTour(engine::Scene&) {
    auto* services = engine::GameObject::Create("Services");
    services->AddComponent<App::WeaponManagerComponent>();
    services->AddComponent<App::SaveManagerComponent>();
    auto* go = engine::GameObject::Create("GameController");
    go->AddComponent<App::IdentificationManager>();
    auto* gc = go->AddComponent<App::GameController>();
    gc->_Asset = std::make_shared<App::DataGame>();
    auto design = std::make_shared<App::DataLevelDesign>();
    // Seven entries cover indices 0 to 6. The tour's highest index is 6, so a later stage needs a
    // larger size here.
    design->LevelDesign.resize(7);
    gc->_AssetLevelDesign = design;

    engine::World::BeginBatch();
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetLocalPosition({0.f, 0.f, -10.f});
    cam->AddComponent<engine::Camera>();
    cam->AddComponent<App::CameraZoom>();
    engine::World::EndBatch(cam);
    // Without the background there is nothing to tour, so the build reports failure before a
    // driver is created.
    if (!engine::Instantiate("Bg/Background")) return false;
    engine::GameObject::Create("BackgroundTour")->AddComponent<BackgroundTourDriver>()->controller = gc;
    return true;
}

}  // namespace

void RegisterBackgroundTourScene() { engine::SceneManager::RegisterScene("BackgroundTour", BuildBackgroundTour); }

}  // namespace demo
