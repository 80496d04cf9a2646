#include "game/data/DataAppSettings.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace App {

bool DataAppSettings::IsCipherText16(std::string_view text) {
    if (text.size() != 16) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

DataAppSettings DataAppSettings::FromJson(const nlohmann::json& doc, std::string_view source) {
    auto fail = [&](std::string_view path, std::string_view problem) {
        throw Error(std::string(source) + ": " + std::string(path) + ": " + std::string(problem));
    };
    if (!doc.is_object()) fail("/", "expected an object");

    DataAppSettings settings;
    auto readCipherText = [&](const char* key, std::string& out) {
        auto it = doc.find(key);
        if (it == doc.end()) return;
        const std::string path = std::string("/") + key;
        if (!it->is_string()) fail(path, "expected a string");
        const auto& text = it->get_ref<const std::string&>();
        if (!IsCipherText16(text)) fail(path, "expected 16 characters from 0-9 and A-F");
        out = text;
    };
    readCipherText("SaveKey", settings.SaveKey);
    readCipherText("SaveIV", settings.SaveIV);
    if (auto it = doc.find("AttributionApiKey_Android"); it != doc.end()) {
        if (!it->is_string()) fail("/AttributionApiKey_Android", "expected a string");
        settings.AttributionApiKey_Android = it->get<std::string>();
    }
    return settings;
}

DataAppSettings DataAppSettings::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(path.string() + ": cannot open file");
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) throw Error(path.string() + ": not valid JSON");
    return FromJson(doc, path.string());
}

}  // namespace App
