/*
 * Converts the save tree to compact JSON text and back by two separate routes. Writing walks the
 * structs and sends tokens through JsonTextWriter, with no JSON tree in between. Reading parses
 * the text, then fills the structs through registry descriptions whose After hooks refuse numbers
 * out of range. Both routes spell out the member names, so a new saved field has to be added to
 * its Write function and to RegisterSaveTypes under the same key.
 */
#include "game/save/SaveDataJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonFile.h"
#include "engine/assets/Registry.h"
#include "game/save/JsonTextWriter.h"

namespace App::SaveDataJson {

namespace {

using Data = SaveManager::SaveData;

// ---- writing ----

// Shortest text that reads back as the same float, so 0.1f is stored as 0.1.
double FloatForJson(float value) {
    // JSON has no NaN or infinity, and the library would print null for them. Zero keeps the
    // member a number.
    if (!std::isfinite(value)) return 0.0;
    char buffer[32];
    // One byte is held back for the terminator that strtod needs and to_chars does not write.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    *result.ptr = '\0';
    // Widening 0.1f directly would give 0.10000000149011612; going through the text "0.1" gives
    // the double that prints as 0.1.
    return std::strtod(buffer, nullptr);
}

void Write(JsonTextWriter& w, const Core::SystemData& s) {
    w.BeginObject();
    w.Key("Version");
    w.Int(s.Version);
    w.Key("SaveCount");
    w.Int(s.SaveCount);
    w.Key("InstallVersion");
    // An absent version is stored as null, which keeps it distinct from an empty string.
    if (s.InstallVersion) w.String(*s.InstallVersion);
    else w.Null();
    w.Key("FirstRunDate");
    w.Int(s.FirstRunDate);
    w.EndObject();
}

void Write(JsonTextWriter& w, const SaveManager::ConfigData& c) {
    w.BeginObject();
    w.Key("IsSound");
    w.Bool(c.IsSound);
    w.Key("IsReview");
    w.Bool(c.IsReview);
    w.Key("IsSSR5");
    w.Bool(c.IsSSR5);
    w.EndObject();
}

// For signed values, which widen to 64 bits without loss. The weapon level is unsigned and
// bypasses this helper.
void Member(JsonTextWriter& w, const char* key, std::int64_t value) {
    w.Key(key);
    w.Int(value);
}

void Write(JsonTextWriter& w, const SaveManager::GameData& g) {
    w.BeginObject();
    w.Key("Guid");
    w.String(g.Guid);
    w.Key("ScoreString");
    w.String(g.ScoreString);
    w.Key("CoinString");
    w.String(g.CoinString);
    w.Key("EquipWeaponNo");
    w.BeginArray();
    for (const auto no : g.EquipWeaponNo) w.Int(no);
    w.EndArray();
    w.Key("WeaponList");
    w.BeginArray();
    for (const auto& weapon : g.WeaponList) {
        w.BeginObject();
        Member(w, "No", weapon.No);
        w.Key("Lv");
        // Sent as unsigned because a level above 9223372036854775807 would turn negative as a
        // signed 64-bit number.
        w.UInt(weapon.Lv);
        w.EndObject();
    }
    w.EndArray();
    Member(w, "PlayCount", g.PlayCount);
    Member(w, "ProgressRound", g.ProgressRound);
    Member(w, "ProgressStageIndex", g.ProgressStageIndex);
    Member(w, "ProgressPhaseIndex", g.ProgressPhaseIndex);
    w.Key("BonusEnemyEncount");
    w.Bool(g.BonusEnemyEncount);
    w.Key("BonusEnemyInterval");
    // Rounded through the shortest float text first, since Double would otherwise print the extra
    // digits of the widened float.
    w.Double(FloatForJson(g.BonusEnemyInterval));
    Member(w, "PresentInterval", g.PresentInterval);
    Member(w, "Rank", g.Rank);
    const auto& s = g.ScenarioFlag;
    w.Key("ScenarioFlag");
    w.BeginObject();
    Member(w, "EventNo", s.EventNo);
    w.Key("TextId");
    w.BeginArray();
    for (const auto& id : s.TextId) w.String(id);
    w.EndArray();
    Member(w, "Round", s.Round);
    Member(w, "StageNo", s.StageNo);
    Member(w, "PhaseNo", s.PhaseNo);
    w.EndObject();
    Member(w, "GachaTicket", g.GachaTicket);
    Member(w, "GachaCount", g.GachaCount);
    w.Key("Ad");
    w.BeginObject();
    Member(w, "PopupCount", g.Ad.PopupCount);
    Member(w, "InterstitialCount", g.Ad.InterstitialCount);
    w.EndObject();
    // Computed accessors, written like every public property; ignored on reading.
    w.Key("Score");
    w.BeginObject();
    w.EndObject();
    w.Key("Coin");
    w.BeginObject();
    w.EndObject();
    Member(w, "ProgressStageNo", g.ProgressStageNo());
    Member(w, "ProgressPhaseNo", g.ProgressPhaseNo());
    w.EndObject();
}

}  // namespace

std::string ToJson(const Data& data) {
    std::string text;
    // A size estimate that spares reallocations: 256 for the fixed members and 24 for each weapon
    // and text id, so 10 weapons and 5 ids reserve 616. Longer text still fits, as the string
    // grows.
    text.reserve(256 + data.Game.WeaponList.size() * 24 + data.Game.ScenarioFlag.TextId.size() * 24);
    JsonTextWriter w(text);
    w.BeginObject();
    w.Key("System");
    Write(w, data.System);
    w.Key("Config");
    Write(w, data.Config);
    w.Key("Game");
    Write(w, data.Game);
    w.EndObject();
    return text;
}

namespace {

// A loaded number outside its range makes the file unreadable (it would overflow a counter,
// recurse through every phase from INT_MIN, or size the round multiplier).
template <class T, class V>
bool InRange(engine::ReadContext& ctx, const char* key, const V& value, T lo, T hi) {
    // Both ends are inside the range: with 0..10, 10 passes and 11 is refused.
    if (value >= lo && value <= hi) return true;
    // The key becomes a path in the message. A SaveCount of -1 reports "/SaveCount" with "-1 out
    // of range (0..2147483647)", and ErrorAt's result becomes the hook's.
    return ctx.ErrorAt(std::string("/") + key, std::to_string(value) + " out of range (" + std::to_string(lo) + ".." +
                                                    std::to_string(hi) + ")");
}

// As this is the largest 32-bit value, a 32-bit counter can only fail the check by being negative.
constexpr std::int32_t kCounterMax = std::numeric_limits<std::int32_t>::max();

}  // namespace

// SaveData is registered last, so when FromJson finds its description, the records it is made of
// have been registered too.
void RegisterSaveTypes() {
    using engine::Registry;
    using engine::Json;
    using engine::ReadContext;
    using M = SaveManager;
    constexpr int kMaxIndex = SaveManager::kMaxProgressIndex;
    Registry::Record<Core::SystemData>("SystemData")
        .Field("Version", &Core::SystemData::Version)
        .Field("SaveCount", &Core::SystemData::SaveCount)
        .Field("InstallVersion", &Core::SystemData::InstallVersion)
        .Field("FirstRunDate", &Core::SystemData::FirstRunDate)
        .After([](Core::SystemData& d, const Json&, ReadContext& ctx) {
            // SaveCount is the one bounded member here; Version and FirstRunDate are taken as
            // read.
            return InRange(ctx, "SaveCount", d.SaveCount, 0, kCounterMax);
        });
    Registry::Record<M::ConfigData>("ConfigData")
        .Field("IsSound", &M::ConfigData::IsSound)
        .Field("IsReview", &M::ConfigData::IsReview)
        .Field("IsSSR5", &M::ConfigData::IsSSR5);
    Registry::Record<M::WeaponData>("SaveWeaponData")
        .Field("No", &M::WeaponData::No)
        .Field("Lv", &M::WeaponData::Lv)
        .After([](M::WeaponData& w, const Json&, ReadContext& ctx) {
            // The bound is spelled as a 64-bit 1 because InRange deduces one type from both
            // limits, and a plain 1 would not compile beside kMaxLevel. Level 0 is refused.
            return InRange(ctx, "Lv", w.Lv, std::uint64_t{1}, SaveManager::kMaxLevel);
        });
    Registry::Record<M::ScenarioData>("ScenarioData")
        .Field("EventNo", &M::ScenarioData::EventNo)
        .Field("TextId", &M::ScenarioData::TextId)
        .Field("Round", &M::ScenarioData::Round)
        .Field("StageNo", &M::ScenarioData::StageNo)
        .Field("PhaseNo", &M::ScenarioData::PhaseNo)
        .After([](M::ScenarioData& d, const Json&, ReadContext& ctx) {
            // Scenario numbers may go one past the highest progress index: if that index were 99,
            // 100 would pass and 101 would fail.
            const int maxNo = kMaxIndex + 1;
            // The chain stops at the first failure, so one bad member is reported even when
            // several are out of range.
            return InRange(ctx, "EventNo", d.EventNo, 0, maxNo) && InRange(ctx, "Round", d.Round, 0, maxNo) &&
                   InRange(ctx, "StageNo", d.StageNo, 0, maxNo) && InRange(ctx, "PhaseNo", d.PhaseNo, 0, maxNo);
        });
    Registry::Record<M::AdData>("AdData")
        .Field("PopupCount", &M::AdData::PopupCount)
        .Field("InterstitialCount", &M::AdData::InterstitialCount)
        .After([](M::AdData& d, const Json&, ReadContext& ctx) {
            return InRange(ctx, "PopupCount", d.PopupCount, 0, kCounterMax) &&
                   InRange(ctx, "InterstitialCount", d.InterstitialCount, 0, kCounterMax);
        });
    // Score, Coin, ProgressStageNo and ProgressPhaseNo are written but not read: the values come
    // from ScoreString, CoinString and the progress indices.
    Registry::Record<M::GameData>("GameData")
        .Field("Guid", &M::GameData::Guid)
        .Field("ScoreString", &M::GameData::ScoreString)
        .Field("CoinString", &M::GameData::CoinString)
        .Field("EquipWeaponNo", &M::GameData::EquipWeaponNo)
        .Field("WeaponList", &M::GameData::WeaponList)
        .Field("PlayCount", &M::GameData::PlayCount)
        .Field("ProgressRound", &M::GameData::ProgressRound)
        .Field("ProgressStageIndex", &M::GameData::ProgressStageIndex)
        .Field("ProgressPhaseIndex", &M::GameData::ProgressPhaseIndex)
        .Field("BonusEnemyEncount", &M::GameData::BonusEnemyEncount)
        .Field("BonusEnemyInterval", &M::GameData::BonusEnemyInterval)
        .Field("PresentInterval", &M::GameData::PresentInterval)
        .Field("Rank", &M::GameData::Rank)
        .Field("ScenarioFlag", &M::GameData::ScenarioFlag)
        .Field("GachaTicket", &M::GameData::GachaTicket)
        .Field("GachaCount", &M::GameData::GachaCount)
        .Field("Ad", &M::GameData::Ad)
        .After([](M::GameData& g, const Json&, ReadContext& ctx) {
            // FloatForJson already turns such values into 0, so text made by ToJson does not trip
            // this check.
            if (!std::isfinite(g.BonusEnemyInterval)) return ctx.ErrorAt("/BonusEnemyInterval", "not a finite number");
            // The progress indices stop at kMaxIndex itself, one lower than the scenario numbers
            // above. Rank has no limit in this chain.
            return InRange(ctx, "PlayCount", g.PlayCount, 0, kCounterMax) &&
                   InRange(ctx, "ProgressRound", g.ProgressRound, 0, SaveManager::kMaxRound) &&
                   InRange(ctx, "ProgressStageIndex", g.ProgressStageIndex, 0, kMaxIndex) &&
                   InRange(ctx, "ProgressPhaseIndex", g.ProgressPhaseIndex, 0, kMaxIndex) &&
                   InRange(ctx, "PresentInterval", g.PresentInterval, 0, kCounterMax) &&
                   InRange(ctx, "GachaTicket", g.GachaTicket, 0, kCounterMax) &&
                   InRange(ctx, "GachaCount", g.GachaCount, 0, kCounterMax);
        });
    // System is declared in the base struct, so its member pointer is taken from SaveDataBase,
    // while Config and Game come from SaveData.
    Registry::Record<Data>("SaveData")
        .Field("System", &Core::SaveDataBase::System)
        .Field("Config", &Data::Config)
        .Field("Game", &Data::Game);
}

// Gives back a whole tree or throws: a parse failure, a read failure or a refused range ends in
// Error, and the partly filled `data` is dropped. `file` labels the messages; the text itself
// comes from `json`.
Data FromJson(std::string_view json, const std::string& file) {
    // Registers on first use, so callers need no setup step before loading.
    if (!engine::Registry::Find(typeid(Data))) RegisterSaveTypes();
    engine::AssetErrors errors;
    Data data;
    auto doc = engine::ParseJsonText(json, file, errors, SaveJsonLimits(), /*comments=*/false);
    // The null test comes first because `*doc` is only valid after a successful parse. The first
    // recorded error becomes the exception text, with a general message for a failure that
    // recorded none.
    if (!doc || !engine::ReadAs(data, *doc, file, errors, /*lenient=*/true))
        throw Error(errors.empty() ? file + ": could not be read" : errors.front().ToString());
    return data;
}

}  // namespace App::SaveDataJson
