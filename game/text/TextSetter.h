#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/Platform.h"

namespace App {

// Puts a looked-up text (and the language's font) on its label on the first frame.
class TextSetter : public engine::Component {
public:
    enum class CommonText { None = 0, Score = 1, CmnBack = 2 };

    CommonText _CommonText = CommonText::None;
    std::string _VariableName;

    // "Text_Score" / "Text_CmnBack" for a common text, else _VariableName.
    std::string Key() const;

    void Start() override;
    // Every text setter (and font setter) of the open scenes puts its text again: the language changed.
    static void RefreshAll();
};

// Puts the language's font on its label on the first frame.
class FontSetter : public engine::Component {
public:
    void Start() override;
};

// Sets its label's line spacing for the language on the first frame.
class TextLineSpacingSetter : public engine::Component {
public:
    float _ja = 1.f;
    float _en = 1.f;
    float _zh = 1.f;

    // The spacing for a language: _zh for the Chinese variants, _ja for Japanese, else _en.
    float Spacing(engine::SystemLanguage language) const;

    void Start() override;
};

}  // namespace App
