#include "game/data/DataAppSettings.h"

#include <fstream>
#include <functional>
#include <utility>

#include <nlohmann/json.hpp>

namespace App {

bool DataAppSettings::IsCipherText16(std::string_view text) {
    if (text.size() != 16) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

namespace {

using Fail = std::function<void(std::string_view, std::string_view)>;

void ReadString(const nlohmann::json& obj, const char* key, const std::string& base, std::string& out, const Fail& fail) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (!it->is_string()) fail(base + "/" + key, "expected a string");
    out = it->get<std::string>();
}

void ReadBool(const nlohmann::json& obj, const char* key, const std::string& base, bool& out, const Fail& fail) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (!it->is_boolean()) fail(base + "/" + key, "expected true or false");
    out = it->get<bool>();
}

void ReadSeconds(const nlohmann::json& obj, const char* key, const std::string& base, float& out, const Fail& fail) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (!it->is_number() || it->get<double>() < 0.0) fail(base + "/" + key, "expected a number of seconds >= 0");
    out = it->get<float>();
}

const nlohmann::json* Section(const nlohmann::json& doc, const char* key, const Fail& fail) {
    auto it = doc.find(key);
    if (it == doc.end()) return nullptr;
    if (!it->is_object()) fail(std::string("/") + key, "expected an object");
    return &*it;
}

// The advert, promotion, connectivity, review and share settings.
void ReadServices(const nlohmann::json& doc, DataAppSettings& s, const Fail& fail) {
    if (const auto* is = Section(doc, "IronSource", fail)) {
        auto& d = s.IronSource;
        const std::string b = "/IronSource";
        for (auto [key, out] : {std::pair{"Id_Android", &d.Id_Android}, {"BannerAdUnitId_Android", &d.BannerAdUnitId_Android},
                                {"InterstitialAdUnitId_Android", &d.InterstitialAdUnitId_Android},
                                {"RewardedVideoAdUnitId_Android", &d.RewardedVideoAdUnitId_Android},
                                {"Id_iOS", &d.Id_iOS}, {"BannerAdUnitId_iOS", &d.BannerAdUnitId_iOS},
                                {"InterstitialAdUnitId_iOS", &d.InterstitialAdUnitId_iOS},
                                {"RewardedVideoAdUnitId_iOS", &d.RewardedVideoAdUnitId_iOS}})
            ReadString(*is, key, b, *out, fail);
    }
    if (const auto* ad = Section(doc, "Adverts", fail)) {
        auto& d = s.Adverts;
        const std::string b = "/Adverts";
        ReadBool(*ad, "Enabled", b, d.Enabled, fail);
        ReadBool(*ad, "LoadFails", b, d.LoadFails, fail);
        ReadBool(*ad, "DisplayFails", b, d.DisplayFails, fail);
        ReadBool(*ad, "RewardAfterClose", b, d.RewardAfterClose, fail);
        ReadSeconds(*ad, "InitSec", b, d.InitSec, fail);
        ReadSeconds(*ad, "LoadSec", b, d.LoadSec, fail);
        ReadSeconds(*ad, "InterstitialSec", b, d.InterstitialSec, fail);
        ReadSeconds(*ad, "VideoSec", b, d.VideoSec, fail);
    }
    if (const auto* icons = Section(doc, "AppIcons", fail)) {
        if (auto it = icons->find("AndroidApps"); it != icons->end()) {
            if (!it->is_array()) fail("/AppIcons/AndroidApps", "expected an array");
            for (std::size_t i = 0; i < it->size(); ++i) {
                const auto& e = (*it)[i];
                const std::string b = "/AppIcons/AndroidApps/" + std::to_string(i);
                if (!e.is_object()) fail(b, "expected an object");
                DataAppSettings::AppData app;
                ReadString(e, "Icon", b, app.Icon, fail);
                ReadString(e, "Url", b, app.Url, fail);
                s.AppIcons.AndroidApps.push_back(std::move(app));
            }
        }
    }
    ReadBool(doc, "Offline", "", s.Offline, fail);
    ReadString(doc, "StoreUrl", "", s.StoreUrl, fail);
    ReadString(doc, "ShareUrl", "", s.ShareUrl, fail);
}

}  // namespace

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
    ReadServices(doc, settings, fail);
    return settings;
}

DataAppSettings DataAppSettings::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(path.string() + ": cannot open file");
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false, /*ignore_comments=*/true);
    if (doc.is_discarded()) throw Error(path.string() + ": not valid JSON");
    return FromJson(doc, path.string());
}

}  // namespace App
