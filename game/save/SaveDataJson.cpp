#include "game/save/SaveDataJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace App::SaveDataJson {

namespace {

using Json = nlohmann::ordered_json;
using Data = SaveManager::SaveData;

// ---- writing ----

// Shortest text that reads back as the same float, so 0.1f is stored as 0.1.
double FloatForJson(float value) {
    if (!std::isfinite(value)) return 0.0;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

Json Write(const Core::SystemData& s) {
    Json j = Json::object();
    j["Version"] = s.Version;
    j["SaveCount"] = s.SaveCount;
    j["InstallVersion"] = s.InstallVersion ? Json(*s.InstallVersion) : Json(nullptr);
    j["FirstRunDate"] = s.FirstRunDate;
    return j;
}

Json Write(const SaveManager::ConfigData& c) {
    Json j = Json::object();
    j["IsSound"] = c.IsSound;
    j["IsReview"] = c.IsReview;
    j["IsSSR5"] = c.IsSSR5;
    return j;
}

Json Write(const SaveManager::GameData& g) {
    Json j = Json::object();
    j["Guid"] = g.Guid;
    j["ScoreString"] = g.ScoreString;
    j["CoinString"] = g.CoinString;
    j["EquipWeaponNo"] = g.EquipWeaponNo;
    Json weapons = Json::array();
    for (const auto& w : g.WeaponList) weapons.push_back(Json{{"No", w.No}, {"Lv", w.Lv}});
    j["WeaponList"] = std::move(weapons);
    j["PlayCount"] = g.PlayCount;
    j["ProgressRound"] = g.ProgressRound;
    j["ProgressStageIndex"] = g.ProgressStageIndex;
    j["ProgressPhaseIndex"] = g.ProgressPhaseIndex;
    j["BonusEnemyEncount"] = g.BonusEnemyEncount;
    j["BonusEnemyInterval"] = FloatForJson(g.BonusEnemyInterval);
    j["PresentInterval"] = g.PresentInterval;
    j["Rank"] = g.Rank;
    const auto& s = g.ScenarioFlag;
    j["ScenarioFlag"] = Json{{"EventNo", s.EventNo}, {"TextId", s.TextId}, {"Round", s.Round},
                             {"StageNo", s.StageNo}, {"PhaseNo", s.PhaseNo}};
    j["GachaTicket"] = g.GachaTicket;
    j["GachaCount"] = g.GachaCount;
    j["Ad"] = Json{{"PopupCount", g.Ad.PopupCount}, {"InterstitialCount", g.Ad.InterstitialCount}};
    // Computed accessors, written like every public property; ignored on reading.
    j["Score"] = Json::object();
    j["Coin"] = Json::object();
    j["ProgressStageNo"] = g.ProgressStageNo();
    j["ProgressPhaseNo"] = g.ProgressPhaseNo();
    return j;
}

// ---- reading ----

[[noreturn]] void Fail(const std::string& path, std::string_view problem) {
    throw Error((path.empty() ? std::string("/") : path) + ": " + std::string(problem));
}

// Every reader, declared up front so the templates below see them all.
void Read(const Json& j, bool& out, const std::string& path);
void Read(const Json& j, float& out, const std::string& path);
void Read(const Json& j, std::string& out, const std::string& path);
void Read(const Json& j, std::optional<std::string>& out, const std::string& path);
void Read(const Json& j, Core::SystemData& s, const std::string& path);
void Read(const Json& j, SaveManager::ConfigData& c, const std::string& path);
void Read(const Json& j, SaveManager::WeaponData& w, const std::string& path);
void Read(const Json& j, SaveManager::ScenarioData& s, const std::string& path);
void Read(const Json& j, SaveManager::AdData& a, const std::string& path);
void Read(const Json& j, SaveManager::GameData& g, const std::string& path);
template <class T>
void Read(const Json& j, std::vector<T>& out, const std::string& path);

template <class Int>
    requires std::is_integral_v<Int>
void Read(const Json& j, Int& out, const std::string& path) {
    using Limits = std::numeric_limits<Int>;
    constexpr auto kMax = static_cast<std::uint64_t>(Limits::max());
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v <= kMax) {
            out = static_cast<Int>(v);
            return;
        }
    } else if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v >= 0 ? static_cast<std::uint64_t>(v) <= kMax : Limits::is_signed && v >= std::int64_t{Limits::min()}) {
            out = static_cast<Int>(v);
            return;
        }
    } else if (j.is_number_float()) {
        // Whole numbers written as floats (5.0) are accepted.
        const double v = j.get<double>();
        if (std::trunc(v) != v) Fail(path, "expected a whole number");
        if (v >= static_cast<double>(Limits::min()) && v < std::ldexp(1.0, Limits::digits)) {
            out = static_cast<Int>(v);
            return;
        }
    } else {
        Fail(path, "expected a number");
    }
    Fail(path, "number out of range");
}

void Read(const Json& j, bool& out, const std::string& path) {
    if (!j.is_boolean()) Fail(path, "expected true or false");
    out = j.get<bool>();
}

void Read(const Json& j, float& out, const std::string& path) {
    if (!j.is_number()) Fail(path, "expected a number");
    out = static_cast<float>(j.get<double>());
}

// A null string keeps the default.
void Read(const Json& j, std::string& out, const std::string& path) {
    if (j.is_null()) return;
    if (!j.is_string()) Fail(path, "expected a string");
    out = j.get<std::string>();
}

void Read(const Json& j, std::optional<std::string>& out, const std::string& path) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) Fail(path, "expected a string or null");
    out = j.get<std::string>();
}

template <class T>
void ReadElement(const Json& j, T& out, const std::string& path);

// A list in the document replaces the default list; null keeps it.
template <class T>
void Read(const Json& j, std::vector<T>& out, const std::string& path) {
    if (j.is_null()) return;
    if (!j.is_array()) Fail(path, "expected an array");
    std::vector<T> list;
    list.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        T item{};
        ReadElement(j[i], item, path + "/" + std::to_string(i));
        list.push_back(std::move(item));
    }
    out = std::move(list);
}

// Reads `key` of `obj` into `out` when present.
template <class T>
void Member(const Json& obj, const char* key, T& out, const std::string& path) {
    const auto it = obj.find(key);
    if (it != obj.end()) Read(*it, out, path + "/" + key);
}

// A record: null keeps the default record.
template <class Fn>
void Record(const Json& j, const std::string& path, Fn&& members) {
    if (j.is_null()) return;
    if (!j.is_object()) Fail(path, "expected an object");
    members(j);
}

void Read(const Json& j, Core::SystemData& s, const std::string& path) {
    Record(j, path, [&](const Json& o) {
        Member(o, "Version", s.Version, path);
        Member(o, "SaveCount", s.SaveCount, path);
        Member(o, "InstallVersion", s.InstallVersion, path);
        Member(o, "FirstRunDate", s.FirstRunDate, path);
    });
}

void Read(const Json& j, SaveManager::ConfigData& c, const std::string& path) {
    Record(j, path, [&](const Json& o) {
        Member(o, "IsSound", c.IsSound, path);
        Member(o, "IsReview", c.IsReview, path);
        Member(o, "IsSSR5", c.IsSSR5, path);
    });
}

void Read(const Json& j, SaveManager::WeaponData& w, const std::string& path) {
    Record(j, path, [&](const Json& o) {
        Member(o, "No", w.No, path);
        Member(o, "Lv", w.Lv, path);
    });
}

void Read(const Json& j, SaveManager::ScenarioData& s, const std::string& path) {
    Record(j, path, [&](const Json& o) {
        Member(o, "EventNo", s.EventNo, path);
        Member(o, "TextId", s.TextId, path);
        Member(o, "Round", s.Round, path);
        Member(o, "StageNo", s.StageNo, path);
        Member(o, "PhaseNo", s.PhaseNo, path);
    });
}

void Read(const Json& j, SaveManager::AdData& a, const std::string& path) {
    Record(j, path, [&](const Json& o) {
        Member(o, "PopupCount", a.PopupCount, path);
        Member(o, "InterstitialCount", a.InterstitialCount, path);
    });
}

void Read(const Json& j, SaveManager::GameData& g, const std::string& path) {
    Record(j, path, [&](const Json& o) {
        Member(o, "Guid", g.Guid, path);
        Member(o, "ScoreString", g.ScoreString, path);
        Member(o, "CoinString", g.CoinString, path);
        Member(o, "EquipWeaponNo", g.EquipWeaponNo, path);
        Member(o, "WeaponList", g.WeaponList, path);
        Member(o, "PlayCount", g.PlayCount, path);
        Member(o, "ProgressRound", g.ProgressRound, path);
        Member(o, "ProgressStageIndex", g.ProgressStageIndex, path);
        Member(o, "ProgressPhaseIndex", g.ProgressPhaseIndex, path);
        Member(o, "BonusEnemyEncount", g.BonusEnemyEncount, path);
        Member(o, "BonusEnemyInterval", g.BonusEnemyInterval, path);
        Member(o, "PresentInterval", g.PresentInterval, path);
        Member(o, "Rank", g.Rank, path);
        Member(o, "ScenarioFlag", g.ScenarioFlag, path);
        Member(o, "GachaTicket", g.GachaTicket, path);
        Member(o, "GachaCount", g.GachaCount, path);
        Member(o, "Ad", g.Ad, path);
        // Score, Coin, ProgressStageNo and ProgressPhaseNo come from the stored members.
    });
}

// List elements: records must be objects, strings must be strings (null is not a value here).
template <class T>
void ReadElement(const Json& j, T& out, const std::string& path) {
    if constexpr (std::is_same_v<T, SaveManager::WeaponData>) {
        if (!j.is_object()) Fail(path, "expected an object");
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) Fail(path, "expected a string");
    }
    Read(j, out, path);
}

}  // namespace

std::string ToJson(const Data& data) {
    Json j = Json::object();
    j["System"] = Write(data.System);
    j["Config"] = Write(data.Config);
    j["Game"] = Write(data.Game);
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Data FromJson(std::string_view json) {
    Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded()) throw Error("/: not valid JSON");
    if (!doc.is_object()) Fail("", "expected an object");
    Data data;
    Member(doc, "System", data.System, "");
    Member(doc, "Config", data.Config, "");
    Member(doc, "Game", data.Game, "");
    return data;
}

}  // namespace App::SaveDataJson
