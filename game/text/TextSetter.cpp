#include "game/text/TextSetter.h"

#include "engine/ui/Text.h"
#include "game/text/TextData.h"

namespace App {

std::string TextSetter::Key() const {
    switch (_CommonText) {
        case CommonText::Score: return "Text_Score";
        case CommonText::CmnBack: return "Text_CmnBack";
        default: return _VariableName;
    }
}

static void ApplyFont(engine::Text* label) {
    if (label && !TextData::Font().empty()) label->SetFont(TextData::Font());
}

void TextSetter::Start() {
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    label->SetText(TextData::Get(Key()));
    ApplyFont(label);
}

void FontSetter::Start() { ApplyFont(GetComponent<engine::Text>()); }

}  // namespace App
