#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/Platform.h"
#include "engine/rx/Rx.h"

namespace App {

// The device's system language.
class AppLanguage {
public:
    static engine::SystemLanguage Language() { return engine::Platform::systemLanguage(); }
};

// Holds the font of one language: the root component of the font resources "Font/ja", "Font/zh",
// "Font/ko", "Font/en" (assets/templates/Font/*.json), naming the face to draw with.
class FontAsset : public engine::Component {
public:
    std::string _Font;
    const std::string& Data() const { return _Font; }
    bool IsBehaviour() const override { return false; }
};

// The localised text table: one variant per language, chosen once from the device language.
class TextData : public engine::Component {
public:
    // The text asset: resource path in assets/text/ ("Text" -> assets/text/Text.json).
    std::string _Json = "Text";

    // The parsed table, kept for the whole process once loaded.
    static inline std::optional<std::map<std::string, std::string>> _Data;
    static inline std::string _LanguageCode;
    // The font kept by the language's FontAsset, empty when none was loaded.
    static inline std::string _FontAsset;

    // "" when the table is not loaded or has no entry for name + suffix; else the entry with
    // every backslash-n pair turned into a line break.
    static std::string Get(std::string_view name);
    // The text of `name` in the current language as stored (no line-break codes replaced); null
    // when missing. Valid until the table is unloaded.
    static const std::string* Find(std::string_view name);
    // The language's font, or "" (none).
    static const std::string& Font() { return _FontAsset; }
    // Lines "Text_Scenario_Stage{stageNo}_R{round}_{eventPrefix}_0", "_1", ... while present and
    // not empty; none when there is no line. Also returns the id without the line suffix.
    static std::pair<std::optional<std::vector<std::string>>, std::string> GetScenario(int stageNo, int round,
                                                                                       std::string_view eventPrefix);
    // "Text_Tutorial_{no}_0", "_1", ... while present and not empty.
    static std::vector<std::string> GetTutorial(int no);

    // Backslash-n pairs to line breaks.
    static std::string ReplaceEnterCode(std::string_view text);

    // The key suffix and the font resource of a language.
    static std::string LanguageCode(engine::SystemLanguage language);
    static std::string FontName(engine::SystemLanguage language);
    // The font of the FontAsset at the root of the font resource `path`; "" (reported) when the
    // resource, its FontAsset or its font is missing.
    static std::string LoadFont(const std::string& path);

    // Loads the table from assets/text/PATH.json (once; false when it cannot be read or parsed).
    static bool LoadTable(const std::string& path);
    // Starts reading that table on a worker thread; the next LoadTable of `path` takes the result
    // (and reports its errors then).
    static void Prefetch(const std::string& path = "Text");
    // Picks the suffix of `language`, loads its font resource, and sets the unit words of large numbers;
    // then publishes OnLanguageChanged.
    static void ApplyLanguage(engine::SystemLanguage language);
    // Published after every ApplyLanguage: labels filled from code look their texts up again.
    static engine::Observable<engine::Unit> OnLanguageChanged();
    // Tests: unload the table and forget the language.
    static void Unload();

    void Awake() override;
    bool IsBehaviour() const override { return false; }
};

}  // namespace App
