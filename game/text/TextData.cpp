/*
 * Looks up localised texts by name plus language suffix in one process-wide table, and switches
 * that suffix together with the font and the number units. The table comes from JSON, read either
 * directly by LoadTable or ahead on a worker thread by Prefetch, which leaves its result for
 * LoadTable to collect. Awake loads the table before it applies the language, so subscribers told
 * of the change can already look texts up.
 */
#include "game/text/TextData.h"

#include <future>
#include <iostream>
#include <system_error>

#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "game/numbers/DisplayLanguage.h"

namespace App {

namespace {

DisplayLanguage ToDisplayLanguage(engine::SystemLanguage language) {
    using L = engine::SystemLanguage;
    switch (language) {
        case L::Japanese: return DisplayLanguage::Japanese;
        case L::English: return DisplayLanguage::English;
        case L::Korean: return DisplayLanguage::Korean;
        case L::Chinese: return DisplayLanguage::Chinese;
        case L::ChineseSimplified: return DisplayLanguage::ChineseSimplified;
        case L::ChineseTraditional: return DisplayLanguage::ChineseTraditional;
        default: return DisplayLanguage::Other;
    }
}

// Built on first use, so a subscriber may arrive before any language is applied. Unload leaves the
// subscriptions in place.
engine::Subject<engine::Unit>& LanguageChanged() {
    static engine::Subject<engine::Unit> changed;
    return changed;
}

bool IsChinese(engine::SystemLanguage language) {
    using L = engine::SystemLanguage;
    return language == L::Chinese || language == L::ChineseSimplified || language == L::ChineseTraditional;
}

}  // namespace

// Languages without a branch of their own share the English entries: under French, "Text_Score" is
// looked up as "Text_Score_en".
std::string TextData::LanguageCode(engine::SystemLanguage language) {
    if (language == engine::SystemLanguage::Japanese) return "";
    if (IsChinese(language)) return "_zh";
    if (language == engine::SystemLanguage::Korean) return "_ko";
    return "_en";
}

// Branches exactly as LanguageCode does, so that the chosen font fits the script of the chosen
// texts; a new language has to be added to both.
std::string TextData::FontName(engine::SystemLanguage language) {
    if (language == engine::SystemLanguage::Japanese) return "Font/ja";
    if (IsChinese(language)) return "Font/zh";
    if (language == engine::SystemLanguage::Korean) return "Font/ko";
    return "Font/en";
}

std::string TextData::ReplaceEnterCode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both characters of the pair are consumed, so the four characters a, backslash, n, b come
        // out as three. A backslash at the very end, or before another letter, is copied
        // unchanged.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string TextData::Get(std::string_view name) {
    if (!_Data) return {};
    auto it = _Data->find(std::string(name) + _LanguageCode);
    if (it == _Data->end()) return {};
    return ReplaceEnterCode(it->second);
}

const std::string* TextData::Find(std::string_view name) {
    if (!_Data) return nullptr;
    auto it = _Data->find(std::string(name) + _LanguageCode);
    return it == _Data->end() ? nullptr : &it->second;
}

// Probes numbered keys until Get yields nothing, so a gap hides whatever follows it: with lines
// _0, _1 and _3 present, two are returned. Stage 3, round 1 and prefix "Start" probe
// "Text_Scenario_Stage3_R1_Start_0" first. The id is returned even when no line exists.
std::pair<std::optional<std::vector<std::string>>, std::string> TextData::GetScenario(int stageNo, int round,
                                                                                      std::string_view eventPrefix) {
    const std::string id = "Text_Scenario_Stage" + std::to_string(stageNo) + "_R" + std::to_string(round) + "_" +
                           std::string(eventPrefix);
    std::vector<std::string> lines;
    for (int i = 0;; ++i) {
        std::string text = Get(id + "_" + std::to_string(i));
        if (text.empty()) break;
        lines.push_back(std::move(text));
    }
    if (lines.empty()) return {std::nullopt, id};
    return {std::move(lines), id};
}

std::vector<std::string> TextData::GetTutorial(int no) {
    std::vector<std::string> lines;
    for (int i = 0;; ++i) {
        std::string text = Get("Text_Tutorial_" + std::to_string(no) + "_" + std::to_string(i));
        // An entry stored as an empty text ends the list just like a missing one.
        if (text.empty()) break;
        lines.push_back(std::move(text));
    }
    return lines;
}

namespace {

// A text file turned into a table; the strings are moved out of the parsed file.
struct ReadTable {
    std::optional<std::map<std::string, std::string>> table;  // null: no object of texts
    engine::AssetErrors errors;
    std::vector<std::string> notStrings;  // keys whose value is not a string (left out)
};

// Shared by the direct and the worker-thread read. It works only on its arguments and touches none
// of the static state, which lets it run off the main thread; problems are handed back in the
// result for LoadTable to report.
ReadTable TableOf(std::optional<nlohmann::json> json, engine::AssetErrors errors) {
    ReadTable r;
    r.errors = std::move(errors);
    if (!json || !json->is_object() || !json->contains("Text") || !(*json)["Text"].is_object()) return r;
    std::map<std::string, std::string> table;
    auto& texts = (*json)["Text"].get_ref<nlohmann::json::object_t&>();
    for (auto& [key, value] : texts) {
        // Both maps keep the same order: each entry goes in at the end, without a search.
        if (value.is_string()) table.emplace_hint(table.end(), key, std::move(value.get_ref<std::string&>()));
        else r.notStrings.push_back(key);
    }
    r.table = std::move(table);
    return r;
}

// A table being read on a worker thread.
struct TableAhead {
    // `file` is the location resolved when the read began; LoadTable compares it with the current
    // one before taking the result.
    std::string path, file;
    std::future<ReadTable> result;
};

std::optional<TableAhead>& Ahead() {
    static std::optional<TableAhead> ahead;
    return ahead;
}

}  // namespace

void TextData::Prefetch(const std::string& path) {
    // Nothing is started when the table is loaded or the same path is already pending. A request
    // for another path replaces the pending one.
    if (_Data || (Ahead() && Ahead()->path == path)) return;
    try {
        Ahead() = TableAhead{path, engine::Resources::FilePath("text", path),
                             engine::Resources::ReadJsonAhead("text", path, TableOf)};
    } catch (const std::system_error&) {
        Ahead().reset();  // no thread to spare: LoadTable reads the file itself
    }
}

bool TextData::LoadTable(const std::string& path) {
    if (_Data) return true;
    const std::string file = engine::Resources::FilePath("text", path);
    ReadTable r;
    // A pending read counts only if both the resource path and the resolved file still match;
    // otherwise the file is read here and the pending entry is left alone.
    if (auto& ahead = Ahead(); ahead && ahead->path == path && ahead->file == file) {
        // Blocks until the worker has finished. A future yields its result once, hence the reset
        // straight after.
        r = ahead->result.get();
        ahead.reset();
    } else {
        engine::AssetErrors errors;
        auto json = engine::Resources::ReadJson("text", path, errors);
        r = TableOf(std::move(json), std::move(errors));
    }
    if (!r.table) {
        // No errors but no table means the file parsed and has the wrong shape, which nothing has
        // reported yet. _Data stays unset, so a later call tries again.
        if (r.errors.empty()) std::cerr << file << ": /Text: expected an object of texts\n";
        engine::Resources::Report(r.errors);
        return false;
    }
    // Entries that are not strings cost only themselves; the rest of the table is still used.
    for (const auto& key : r.notStrings) std::cerr << file << ": /Text/" << key << ": expected a string\n";
    _Data = std::move(r.table);
    return true;
}

std::string TextData::LoadFont(const std::string& path) {
    const std::string file = "templates/" + path + ".json";
    // Before the game's types are registered nothing can be read; try again later rather than
    // keep a failed load.
    const engine::TypeInfo* holder = engine::Registry::Find(typeid(FontAsset));
    if (!holder) return {};
    if (!engine::Resources::Exists("templates", path)) {
        engine::Resources::Report({{file, "", "font resource not found; labels keep their fonts"}});
        return {};
    }
    auto asset = engine::Resources::LoadTemplate(path);  // a broken file is reported by the loader
    if (!asset) return {};
    for (const auto& c : asset->root.components) {
        // The first FontAsset on the root decides, even when its font is empty; later ones are not
        // consulted.
        if (c.type != holder) continue;
        // The loader has checked the fields: "_Font", when present, is a string.
        std::string font = c.fields.value("_Font", std::string());
        if (font.empty()) engine::Resources::Report({{file, c.jsonPath + "/_Font", "no font given; labels keep their fonts"}});
        return font;
    }
    engine::Resources::Report({{file, "", "no FontAsset on the root object; labels keep their fonts"}});
    return {};
}

// Suffix, font and number units are all set before the notification, because subscribers read them
// while handling it. A font that fails to load leaves _FontAsset empty, and the language still
// changes.
void TextData::ApplyLanguage(engine::SystemLanguage language) {
    _LanguageCode = LanguageCode(language);
    _FontAsset = LoadFont(FontName(language));
    SetCurrentDisplayLanguage(ToDisplayLanguage(language));
    LanguageChanged().OnNext(engine::Unit{});
}

engine::Observable<engine::Unit> TextData::OnLanguageChanged() { return LanguageChanged().AsObservable(); }

void TextData::Unload() {
    // The pending read goes too, so the next LoadTable reads the file afresh.
    Ahead().reset();
    _Data.reset();
    _LanguageCode.clear();
    _FontAsset.clear();
}

void TextData::Awake() {
    // A failed load does not stop the language from being applied; lookups then return empty
    // texts.
    if (!_Data) LoadTable(_Json);
    ApplyLanguage(AppLanguage::Language());
}

}  // namespace App
