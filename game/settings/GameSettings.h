#pragma once
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "game/numbers/NumberNotation.h"

namespace App {

// The player's display settings, kept in "settings.json" beside the save (the save file and its
// format stay as they are; the sound switch lives in the save's Config.IsSound). A missing file
// reads as the defaults; a broken file, or a broken value, falls back to the default of what it
// could not read, with one line on standard error.
struct GameSettings {
    std::string Language;  // "" (follow the device), or "ja", "en", "zh-Hans", "zh-Hant", "ko"
    bool Fullscreen = false;
    NumberNotation Notation = NumberNotation::UnitWords;

    static constexpr const char* FileName = "settings.json";
    // The file in the persistent data folder.
    static std::string Path();
    static GameSettings Load();
    // Writes the file (through a temporary file, so a failed write leaves the old one); false
    // when it could not be written.
    bool Save() const;

    // The settings in use (loaded by Boot or the app; changed by the settings screen).
    static GameSettings& Current();

    // The language codes the settings offer, device first ("").
    static const std::vector<std::string>& Languages();
    // Puts the notation into effect.
    void ApplyNotation() const;
    // Puts the language into effect: the chosen one, or the device's when Language is "".
    void ApplyLanguage() const;
    // The device's own language, as it was before any setting changed it.
    static engine::SystemLanguage DeviceLanguage();
};

}  // namespace App
