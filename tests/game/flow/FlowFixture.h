/*
 * Gives the flow tests a small game scene whose data they can edit. SetUp() makes plain tuning and
 * design objects, SetStage() fills in one stage, MakeSave() creates the save and MakeScene() the
 * controller and stage manager, which share those same data objects with the fixture. MakeScene()
 * also records the phase gauge and phase skip streams, and calls AddToScene() so that a derived
 * fixture can add its own objects. The save comes first when a test edits stored progress, and
 * Play() needs the controller that MakeScene() creates.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/GameRegistry.h"
#include "game/data/DataGame.h"
#include "game/data/DataLevelDesign.h"
#include "game/flow/GameController.h"
#include "game/flow/IdentificationManager.h"
#include "game/flow/StageManager.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveManagerComponent.h"
#include "tests/support/TestWorld.h"

namespace flowtest {

using App::TransitionType;

// The rates default to 1, so a test that cares only about the transition leaves vitality and score
// unscaled.
inline App::StageData Phase(TransitionType t, float amount = 0.f, float vitality = 1.f, float score = 1.f) {
    App::StageData s;
    s.Transition = t;
    s.Amount = amount;
    s.VitalityRate = vitality;
    s.ScoreRate = score;
    return s;
}

// A "Game" scene in miniature: save, controller with its id source, stage manager. The save
// lives in a fresh folder per test; Rebuild() starts a new process-like world on the same folder.
class FlowTest : public ovtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        App::RegisterGameTypes();
        // A random number and the process id form the name, so that test processes running at the
        // same time do not share a save.
        dir_ = std::filesystem::temp_directory_path() /
               ("ov_flow_" + std::to_string(std::random_device{}()) + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        game = std::make_shared<App::DataGame>();
        game->RoundVitalRadix = 10;
        game->RoundScoreRadix = 10;
        game->PhaseSkipScoreCorrectionNum = 10;
        design = std::make_shared<App::DataLevelDesign>();
    }
    // The world goes first, so that its objects are gone before their folder is. The error code
    // overload keeps a failed removal from throwing out of the teardown.
    void TearDown() override {
        WorldTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // One stage (index 0) with these phases and skips.
    void SetStage(std::vector<App::StageData> phases, std::vector<App::PhaseSkipData> skips = {},
                  float vitality = 1.f, float score = 1.f) {
        // Replaces the whole stage list inside the shared design object, so a second call does not
        // add a stage.
        App::LevelDesignData l;
        l.VitalityRate = vitality;
        l.ScoreRate = score;
        l.Level = std::move(phases);
        l.PhaseSkip = std::move(skips);
        design->LevelDesign = {l};
    }

    // Creates the save object only (so tests can edit the stored progress before the scene).
    App::SaveManager* MakeSave() {
        engine::World::BeginBatch();
        auto* go = engine::GameObject::Create("SaveManager");
        auto* c = go->AddComponent<App::SaveManagerComponent>();
        // The folder is set inside the batch, before EndBatch(), so that the component has its own
        // path when it loads the save.
        c->_DataPath = dir_.string();
        engine::World::EndBatch(go);
        return App::SaveManager::Instance();
    }

    // The controller and stage manager; the first frame publishes Init.
    virtual void MakeScene() {
        engine::World::BeginBatch();
        auto* root = engine::GameObject::Create("GameController");
        root->AddComponent<App::IdentificationManager>();
        gc = root->AddComponent<App::GameController>();
        gc->_Asset = game;
        gc->_AssetLevelDesign = design;
        auto* smGo = engine::GameObject::Create("StageManager", root->transform());
        sm = smGo->AddComponent<App::StageManager>();
        sm->_AssetLevelDesign = design;
        sm->_DataGame = game;
        AddToScene(root);
        engine::World::EndBatch(root);
        // Both lists start empty for each scene, since a test may build a second one after a world
        // reset. The subscriptions are made before the first frame, and AddTo() ties them to the
        // root object.
        gauges.clear();
        skips.clear();
        gc->StreamPhaseGauge().Subscribe([this](const App::View::PhaseGaugeData& d) { gauges.push_back(d); }).AddTo(root);
        gc->StreamPhaseSkip().Subscribe([this](const App::PhaseSkipData& d) { skips.push_back(d); }).AddTo(root);
    }
    // Runs with the batch still open and with gc and sm already set.
    virtual void AddToScene(engine::GameObject* root) {}

    void Play() {
        gc->SendStatus(App::GameStatus::Play);
    }
    int PhaseIndex() const { return sm->_PhaseGaugeData.CurrentPhaseIndex; }

    std::filesystem::path dir_;
    std::shared_ptr<App::DataGame> game;
    std::shared_ptr<App::DataLevelDesign> design;
    // Both stay null until MakeScene() has run.
    App::GameController* gc = nullptr;
    App::StageManager* sm = nullptr;
    std::vector<App::View::PhaseGaugeData> gauges;
    std::vector<App::PhaseSkipData> skips;
};

}  // namespace flowtest
