/*
 * Reads the display settings from JSON, writes them back and puts them into effect. Load returns a
 * separate value and leaves Current alone, so its caller has to store the result and then run the
 * two Apply methods. Load checks each key by itself, so one bad value does not cost the player the
 * others.
 */
#include "game/settings/GameSettings.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/text/TextData.h"

namespace App {

namespace {
// Empty until DeviceLanguage is first called, then kept for the rest of the process.
std::optional<engine::SystemLanguage> g_device;

void Complain(const std::string& what) {
    std::fprintf(stderr, "settings: %s: %s; using the default\n", GameSettings::Path().c_str(), what.c_str());
}
}  // namespace

std::string GameSettings::Path() {
    return (std::filesystem::path(engine::Platform::PersistentDataPath()) / FileName).string();
}

const std::vector<std::string>& GameSettings::Languages() {
    static const std::vector<std::string> codes = {"", "ja", "en", "zh-Hans", "zh-Hant", "ko"};
    return codes;
}

GameSettings GameSettings::Load() {
    GameSettings s;
    std::ifstream in(Path());
    if (!in) return s;
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next check catches.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Complain("not a JSON object");
        return s;
    }
    if (auto it = j.find("Language"); it != j.end()) {
        const auto& codes = Languages();
        // "" is in the list too, so a saved choice to follow the device passes this test.
        if (it->is_string() && std::find(codes.begin(), codes.end(), it->get<std::string>()) != codes.end())
            s.Language = it->get<std::string>();
        else
            Complain("\"Language\" is not one of \"\", ja, en, zh-Hans, zh-Hant, ko");
    }
    if (auto it = j.find("Fullscreen"); it != j.end()) {
        if (it->is_boolean()) s.Fullscreen = it->get<bool>();
        else Complain("\"Fullscreen\" is not true or false");
    }
    if (auto it = j.find("Notation"); it != j.end()) {
        const auto n = it->is_string() ? ParseNumberNotation(it->get<std::string>()) : std::nullopt;
        if (n) s.Notation = *n;
        else Complain("\"Notation\" is not UnitWords, Scientific or Engineering");
    }
    return s;
}

bool GameSettings::Save() const {
    const nlohmann::json j = {{"Language", Language}, {"Fullscreen", Fullscreen}, {"Notation", ToString(Notation)}};
    const std::string path = Path();
    const std::string tmp = path + ".tmp";
    std::error_code ec;
    // The error is not examined here: if the folder is still missing, opening the temporary file
    // fails and Save returns false.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    {
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) return false;
        out << j.dump(1) << "\n";
        // Closing flushes the buffer, so a write error such as a full disk shows in the stream
        // state before the old file is touched.
        out.close();
        if (!out) {
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) std::filesystem::remove(tmp, ec);
    return !ec;
}

GameSettings& GameSettings::Current() {
    static GameSettings current;
    return current;
}

engine::SystemLanguage GameSettings::DeviceLanguage() {
    if (!g_device) g_device = engine::Platform::systemLanguage();
    return *g_device;
}

void GameSettings::ApplyNotation() const { SetCurrentNumberNotation(Notation); }

void GameSettings::ApplyLanguage() const {
    // Read even when Language is set, so the device's value is stored before SetSystemLanguage
    // changes it. Otherwise a later switch back to "" would follow the earlier choice.
    const engine::SystemLanguage device = DeviceLanguage();
    const engine::SystemLanguage lang = Language.empty() ? device : engine::Platform::ParseLanguage(Language);
    engine::Platform::SetSystemLanguage(lang);
    TextData::ApplyLanguage(lang);
}

}  // namespace App
