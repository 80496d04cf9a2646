/*
 * Gives tests a world on the real assets together with a private folder for saved data. SetUp
 * creates the folder before assets and types are loaded, and TearDown deletes it after the world
 * has ended.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/GameRegistry.h"
#include "game/data/ResourceManager.h"
#include "game/base/Singleton.h"
#include "game/tables/WeaponManager.h"
#include "tests/support/TestWorld.h"

namespace ovtest {

// A fresh world with the real assets and the game's types, and an empty persistent data folder.
class GameWorldTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // mkdtemp replaces the six X characters in place, so the string has to be writable and
        // holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "ov_game_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        engine::Platform::SetPersistentDataPath(dataDir.string());
        engine::InitAssets(OV_ASSETS_DIR);
        App::RegisterGameTypes();
        App::WeaponManager::SetInstance(nullptr);
    }
    void TearDown() override {
        WorldTest::TearDown();
        App::WeaponManager::SetInstance(nullptr);
        // With an error code, a failed removal is ignored instead of throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    std::filesystem::path dataDir;
};

}  // namespace ovtest
