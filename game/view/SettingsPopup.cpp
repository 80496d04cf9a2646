/*
 * Steps four settings and redraws their labels. Start binds each button to a method that changes
 * its setting, puts it into effect and stores it; the shared click handler then calls Refresh,
 * which rebuilds the labels from the current state. Sound is kept in the save, the other three in
 * GameSettings. The step methods do not call Refresh themselves, so a direct caller has to see to
 * the labels.
 */
#include "game/view/SettingsPopup.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/save/SaveManager.h"
#include "game/settings/GameSettings.h"
#include "game/sound/SoundManager.h"
#include "game/text/TextSetter.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"
#include "game/view/NumberLabel.h"

namespace App::View {

namespace S = Core::UI::Services;

// Kept as text because its 31 digits do not fit a 64-bit integer, which holds at most 20; Refresh
// parses it into a CustomInteger.
const char* SettingsPopup::SampleNumber() { return "1234567890123456789012345678901"; }

std::string SettingsPopup::NotationName(NumberNotation n) {
    switch (n) {
    case NumberNotation::Scientific: return S::GetText("Text_Settings_Scientific");
    case NumberNotation::Engineering: return S::GetText("Text_Settings_Engineering");
    case NumberNotation::UnitWords: break;
    }
    return S::GetText("Text_Settings_UnitWords");
}

// The names are fixed strings, not looked up, so players can find their own language whatever the
// current one is. Any code not listed here reads as the device text too.
std::string SettingsPopup::LanguageName(const std::string& code) {
    if (code == "ja") return "日本語";
    if (code == "en") return "English";
    if (code == "zh-Hans") return "简体中文";
    if (code == "zh-Hant") return "繁體中文";
    if (code == "ko") return "한국어";
    return S::GetText("Text_Settings_Device");
}

void SettingsPopup::Start() {
    // A null button is skipped, so a layout may leave one out. Clicks that arrive while the popup
    // is not shown are dropped, and Refresh runs after the step so that it reads the new state.
    auto bind = [this](engine::Button* b, void (SettingsPopup::*step)()) {
        if (!b) return;
        Core::UI::OnClickAsObservable(b)
            .ThrottleFirst(0.1)
            .Where([this](const engine::Unit&) { return IsShow(); })
            .Subscribe([this, step](const engine::Unit&) {
                (this->*step)();
                Refresh();
            })
            .AddTo(this);
    };
    bind(_BtnSound.get(), &SettingsPopup::ToggleSound);
    bind(_BtnLanguage.get(), &SettingsPopup::NextLanguage);
    bind(_BtnFullscreen.get(), &SettingsPopup::ToggleFullscreen);
    bind(_BtnNotation.get(), &SettingsPopup::NextNotation);
}

void SettingsPopup::OnOpen() {
    UIBase::OnOpen();
    Refresh();
}

void SettingsPopup::ToggleSound() {
    auto* save = SaveManager::Instance();
    if (!save) return;
    auto& config = save->Config();
    config.IsSound = !config.IsSound;
    save->Save();
    // The argument has the opposite sense to IsSound: when the sound has just been switched on,
    // false is passed.
    if (auto* sound = SoundManager::Instance()) sound->SetSoundSetting(!config.IsSound);
    S::PlaySeDecide();  // heard only when the sound has just been switched on
}

void SettingsPopup::NextLanguage() {
    auto& settings = GameSettings::Current();
    const auto& codes = GameSettings::Languages();
    auto it = std::find(codes.begin(), codes.end(), settings.Language);
    // Goes to the next code and wraps round: with A, B, C, B gives C and C gives A. A stored code
    // that is not in the list also goes to A. The list must not be empty, because front() is read.
    settings.Language = (it == codes.end() || std::next(it) == codes.end()) ? codes.front() : *std::next(it);
    // Applied before the text setters and number labels are told, so that what they fetch again is
    // in the new language.
    settings.ApplyLanguage();
    TextSetter::RefreshAll();
    NumberFormatChanged().OnNext(engine::Unit{});
    SaveSettings();
    S::PlaySeDecide();
}

void SettingsPopup::ToggleFullscreen() {
    auto& settings = GameSettings::Current();
    engine::Platform::SetFullscreen(!engine::Platform::isFullscreen());
    // Read back from the platform rather than assumed, so a switch that did not happen is not
    // stored as if it had.
    settings.Fullscreen = engine::Platform::isFullscreen();
    SaveSettings();
    S::PlaySeDecide();
}

void SettingsPopup::NextNotation() {
    auto& settings = GameSettings::Current();
    // Cycles through the values 0 to 2: from 2, (2 + 1) % 3 gives 0. A further notation needs a
    // larger divisor here and its own case in NotationName.
    settings.Notation = NumberNotation((int(settings.Notation) + 1) % 3);
    settings.ApplyNotation();
    NumberFormatChanged().OnNext(engine::Unit{});
    SaveSettings();
    S::PlaySeDecide();
}

void SettingsPopup::SaveSettings() {
    if (!GameSettings::Current().Save())
        std::fprintf(stderr, "settings: %s could not be written\n", GameSettings::Path().c_str());
}

void SettingsPopup::Refresh() {
    const auto* save = SaveManager::Instance();
    // Without a save manager the label reads as on.
    const bool sound = !save || save->Config().IsSound;
    Core::UI::SetLabel(_TextSound.get(), S::GetText(sound ? "Text_Settings_On" : "Text_Settings_Off"));
    Core::UI::SetLabel(_TextLanguage.get(), LanguageName(GameSettings::Current().Language));
    Core::UI::SetLabel(_TextFullscreen.get(),
                       S::GetText(engine::Platform::isFullscreen() ? "Text_Settings_On" : "Text_Settings_Off"));
    Core::UI::SetLabel(_TextNotation.get(), NotationName(GameSettings::Current().Notation));
    Core::UI::SetLabel(_TextSample.get(), CustomInteger::Parse(SampleNumber()).ToUnit());
}

}  // namespace App::View
