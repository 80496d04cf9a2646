/*
 * Prepares a world in which enemy tests can load fixture assets and pool enemies. SetUp starts the
 * base world and the clock, registers the component types, points the assets at the fixture
 * folder, and only then creates the controller and the tagged pool object. TearDown ends the world
 * before it resets the resources.
 */
#pragma once
#include <string>

#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/base/ActionBase.h"
#include "game/action/ActionRandom.h"
#include "game/action/ActionRegistration.h"
#include "game/enemy/EnemyRegistration.h"
#include "game/pool/PoolRegistration.h"
#include "game/unit/UnitRegistration.h"
#include "game/flow/GameController.h"
#include "game/pool/PoolManager.h"
#include "tests/support/TestWorld.h"

namespace ovtest {

// A fresh world on the enemy fixture assets, with a game controller and an enemy pool container.
class EnemyWorldTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Time::Reset();
        App::RegisterPoolComponents();
        App::RegisterUnitComponents();
        App::RegisterActionComponents();
        App::RegisterEnemyComponents();
        engine::InitAssets(std::string(OV_SOURCE_DIR) + "/tests/game/fixtures/assets");
        // A fixed seed makes the random actions repeat the same choices on every run.
        App::Action::SetRandomSeed(7);
        auto* gcObj = engine::GameObject::Create("GameController");
        gc = gcObj->AddComponent<App::GameController>();
        auto* poolObj = engine::GameObject::Create("EnemyPool");
        poolObj->SetTag("Pooler/Enemy");
        pools = poolObj->AddComponent<App::PoolManager>();
    }
    void TearDown() override {
        WorldTest::TearDown();
        // The root and the cache outlive the world, so without this a later test could be served
        // fixture assets.
        engine::Resources::SetRoot("");
        engine::Resources::ClearCache();
    }
    App::GameController* gc = nullptr;
    App::PoolManager* pools = nullptr;
};

}  // namespace ovtest
