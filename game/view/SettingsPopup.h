#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/numbers/NumberNotation.h"
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace App::View {

// The settings, reached from the customisation hub: the sound switch (the save's Config.IsSound),
// the language, fullscreen and the notation of large numbers (the settings file beside the save).
// Each button steps its setting on and puts it into effect at once.
class SettingsPopup : public Core::UI::UIBase {
public:
    SettingsPopup() : UIBase("Settings") {}

    engine::Ref<engine::Button> _BtnSound, _BtnLanguage, _BtnFullscreen, _BtnNotation;
    engine::Ref<engine::Text> _TextSound, _TextLanguage, _TextFullscreen, _TextNotation, _TextSample;

    void Start() override;
    void OnOpen() override;

    void ToggleSound();
    void NextLanguage();
    void ToggleFullscreen();
    void NextNotation();

    // The number the sample line shows (above 10^27, where notations matter).
    static const char* SampleNumber();
    // What the notation button reads for a notation.
    static std::string NotationName(NumberNotation n);
    // The language button: the language's own name, or the "device" text for "".
    static std::string LanguageName(const std::string& code);

private:
    void Refresh();
    void SaveSettings();
};

}  // namespace App::View
