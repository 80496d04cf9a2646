/*
 * Describes the text components, their serialised fields and the CommonText values to the engine's
 * registry under fixed string names. It has to run before fonts are loaded: TextData::LoadFont
 * returns no font until FontAsset is registered here.
 */
#include "game/text/TextRegistration.h"

#include "engine/assets/Registry.h"
#include "game/text/TextData.h"
#include "game/text/TextSetter.h"

namespace App {

void RegisterTextComponents() {
    using engine::Registry;
    // Once per process: loaded templates keep pointers to the registered descriptions.
    static bool done = false;
    // A repeated call leaves the existing descriptions untouched, so pointers to them stay valid.
    if (done) return;
    done = true;

    Registry::Register<TextData>("TextData").Field("_Json", &TextData::_Json);
    Registry::Register<FontAsset>("FontAsset").Field("_Font", &FontAsset::_Font);
    // Registered ahead of TextSetter, whose _CommonText field has this type.
    Registry::Enum<TextSetter::CommonText>("CommonText", {{"None", TextSetter::CommonText::None},
                                                          {"Score", TextSetter::CommonText::Score},
                                                          {"CmnBack", TextSetter::CommonText::CmnBack}});
    Registry::Register<TextSetter>("TextSetter")
        .Field("_CommonText", &TextSetter::_CommonText)
        .Field("_VariableName", &TextSetter::_VariableName);
    Registry::Register<FontSetter>("FontSetter");
    Registry::Register<TextLineSpacingSetter>("TextLineSpacingSetter")
        .Field("_ja", &TextLineSpacingSetter::_ja)
        .Field("_en", &TextLineSpacingSetter::_en)
        .Field("_zh", &TextLineSpacingSetter::_zh);
}

}  // namespace App
