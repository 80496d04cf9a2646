/*
 * Gives save tests a private folder on disk and helpers that write and read enciphered saves in
 * it. WriteSave and ReadSave go through the same settings object, so key and IV match in both
 * directions, while the byte helpers skip the cipher and let a test plant or inspect raw contents.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/DataAppSettings.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveFileIo.h"

namespace fs = std::filesystem;

// A fresh, empty persistent data folder per test.
class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ov_save_XXXXXX").string();
        // mkdtemp replaces the X characters in the string's own buffer, so pattern holds the real
        // folder name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = folder = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // Removing root rather than folder lets a test point folder at a subfolder. The error_code
        // overload reports a failed removal without throwing from the teardown.
        fs::remove_all(root, ec);
    }

    fs::path Path(const std::string& name) const { return folder / name; }

    // Writes `json` as a save file enciphered with the default settings.
    void WriteSave(const std::string& name, const nlohmann::json& json) const {
        WriteBytes(name, Core::SaveFile::Encode(json.dump(), settings.SaveKey, settings.SaveIV));
    }
    void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        Core::SaveFileIo::WriteAtomic(Path(name), bytes);
    }
    std::vector<std::uint8_t> ReadBytes(const std::string& name) const { return Core::SaveFileIo::ReadAll(Path(name)); }
    nlohmann::json ReadSave(const std::string& name) const {
        return nlohmann::json::parse(Core::SaveFile::Decode(ReadBytes(name), settings.SaveKey, settings.SaveIV));
    }

    fs::path root;
    fs::path folder;  // the data folder, `root` or a folder inside it
    App::DataAppSettings settings;
};
