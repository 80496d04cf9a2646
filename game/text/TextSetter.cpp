/*
 * Fills the Text label on the same object from TextData: its text, font and line spacing. Start
 * only overwrites label properties, so RefreshAll can call it again to apply another language.
 */
#include "game/text/TextSetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/text/TextData.h"

namespace App {

// A fixed CommonText value outranks _VariableName, which counts only for None.
std::string TextSetter::Key() const {
    switch (_CommonText) {
        case CommonText::Score: return "Text_Score";
        case CommonText::CmnBack: return "Text_CmnBack";
        case CommonText::None: break;
    }
    return _VariableName;
}

void TextSetter::Start() {
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    // An unknown key blanks the label, whereas a missing font leaves the current one.
    label->SetText(TextData::Get(Key()));
    if (!TextData::Font().empty()) label->SetFont(TextData::Font());
}

void TextSetter::RefreshAll() {
    for (auto* setter : engine::FindObjectsOfType<TextSetter>(true)) setter->Start();
    for (auto* setter : engine::FindObjectsOfType<FontSetter>(true)) setter->Start();
}

void FontSetter::Start() {
    auto* label = GetComponent<engine::Text>();
    if (label && !TextData::Font().empty()) label->SetFont(TextData::Font());
}

float TextLineSpacingSetter::Spacing(engine::SystemLanguage language) const {
    using L = engine::SystemLanguage;
    if (language == L::Chinese || language == L::ChineseSimplified || language == L::ChineseTraditional) return _zh;
    if (language == L::Japanese) return _ja;
    // Korean and all remaining languages use the English spacing.
    return _en;
}

void TextLineSpacingSetter::Start() {
    if (auto* label = GetComponent<engine::Text>()) label->SetLineSpacing(Spacing(AppLanguage::Language()));
}

}  // namespace App
