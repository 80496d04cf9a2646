/*
 * Tells the engine's Registry which UI component types exist, under which names, and which of
 * their members are fields that templates can fill. RegisterUiComponents is the single entry point
 * and runs the animator, framework and manager steps in turn. Each registration pairs a string
 * with a type or a member pointer.
 */
#include "game/ui/UiRegistration.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/ButtonChildImage.h"
#include "game/ui/ButtonChildText.h"
#include "game/ui/CommonPopup.h"
#include "game/ui/Header.h"
#include "game/ui/PopupBg.h"
#include "game/ui/PopupSystem.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiExtension.h"

namespace App {

// Declared by hand because UiRegistration.h does not offer it; the definition is in
// UiWidgetRegistration.cpp. A changed parameter list there would show up only when linking.
void RegisterUiAnimator();

namespace {

using engine::Registry;

void RegisterFramework() {
    // The compiler checks the member pointer but not the string, so renaming a member does not
    // rename its field. TextFit's authored size is not a field, since Awake takes it from the
    // label.
    Registry::Register<Core::UI::TextFit>("TextFit").Field("_MinSize", &Core::UI::TextFit::_MinSize);
    Registry::Register<Core::UI::PopupSystem>("PopupSystem");
    Registry::Register<Core::UI::PopupBg>("PopupBg");
    Registry::Register<Core::UI::ButtonChildImage>("ButtonChildImage")
        .Field("DisableAlpha", &Core::UI::ButtonChildImage::DisableAlpha)
        .Field("_CanvasGroup", &Core::UI::ButtonChildImage::_CanvasGroup);
    Registry::Register<Core::UI::ButtonChildText>("ButtonChildText")
        .Field("_CanvasGroup", &Core::UI::ButtonChildText::_CanvasGroup);
    Registry::Register<View::CommonPopup>("CommonPopup")
        .Field("_Text", &View::CommonPopup::_Text)
        .Field("_Btn", &View::CommonPopup::_Btn);
    Registry::Register<View::MessagePopup>("MessagePopup")
        .Field("_TextTitle", &View::MessagePopup::_TextTitle)
        .Field("_TextComment", &View::MessagePopup::_TextComment);
    Registry::Register<View::Header>("Header")
        .Field("_TextName", &View::Header::_TextName)
        .Field("_Result", &View::Header::_Result)
        .Field("_CGTotalCoin", &View::Header::_CGTotalCoin)
        .Field("_CGGachaTicket", &View::Header::_CGGachaTicket);
}

void RegisterManager() {
    Registry::Register<UIManager>("UIManager")
        .Field("_SpriteRarity", &UIManager::_SpriteRarity)
        .Field("_SpriteSpecial", &UIManager::_SpriteSpecial)
        .Field("_SpriteSpecialBig", &UIManager::_SpriteSpecialBig)
        .Field("_SpriteShellType", &UIManager::_SpriteShellType)
        .Field("_SpriteShellTypeBig", &UIManager::_SpriteShellTypeBig)
        .Field("_SpriteShellTypeBig_en", &UIManager::_SpriteShellTypeBig_en)
        .Field("_SpriteShellTypeBig_zh", &UIManager::_SpriteShellTypeBig_zh);
}

}  // namespace

void RegisterUiComponents() {
    // A static flag in there keeps a second call from adding the alpha handler twice, whereas the
    // Registry calls run each time.
    RegisterUiAnimator();
    RegisterFramework();
    RegisterManager();
}

}  // namespace App
