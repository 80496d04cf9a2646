#pragma once
#include <string>

#include "engine/core/Component.h"

namespace App {

// Sets its label to a localised text (and the language's font) on its first frame.
class TextSetter : public engine::Component {
public:
    enum class CommonText { None = 0, Score = 1, CmnBack = 2 };

    void Start() override;
    // "Text_Score" / "Text_CmnBack" for a common text, else _VariableName.
    std::string Key() const;

    CommonText _CommonText = CommonText::None;
    std::string _VariableName;
};

// Gives its label the language's font on its first frame.
class FontSetter : public engine::Component {
public:
    void Start() override;
};

}  // namespace App
