#pragma once

namespace App {

// The device language as far as the game's own displays care: it selects the unit
// words of large numbers and the weapon display names. The localised-text layer sets
// it once at start-up from the system language; until then it reads English, the fallback for any other language.
enum class DisplayLanguage {
    Japanese = 0,
    English = 1,
    Korean = 2,
    Chinese = 3,             // Chinese without a variant: simplified unit words
    ChineseSimplified = 4,
    ChineseTraditional = 5,
    Other = 6,
};

DisplayLanguage CurrentDisplayLanguage();
void SetCurrentDisplayLanguage(DisplayLanguage language);

}  // namespace App
