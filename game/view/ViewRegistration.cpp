/*
 * Tells the engine's registry which component names the templates may use and which members their
 * keys fill. RegisterViewComponents is the way in: it routes platform alerts to the common popup,
 * then registers the screen components, the HUD components and finally the economy components,
 * which have a registration function of their own. Nearly all fields are bound by member pointer,
 * so the type of the member decides how a template value is read. No component is created here;
 * the tables are used later, when templates and scenes are loaded.
 */
#include "game/view/ViewRegistration.h"

#include "engine/assets/PropertyField.h"
#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/DataGame.h"
#include "game/data/DataSystem.h"
#include "game/services/Plugins.h"
#include "game/ui/CommonPopup.h"
#include "game/ui/PopupSystem.h"
#include "game/view/AdInterstitialPresenter.h"
#include "game/view/AppIcons.h"
#include "game/view/InternetDisconnected.h"
#include "game/view/Ranking.h"
#include "game/view/Review.h"
#include "game/view/ShareBase.h"
#include "game/view/Custom.h"
#include "game/view/EconomyRegistration.h"
#include "game/view/GameOver.h"
#include "game/view/Balloon.h"
#include "game/view/BossGauge.h"
#include "game/view/CanvasHud.h"
#include "game/view/Coin.h"
#include "game/view/DamageScreen.h"
#include "game/view/DamageShake.h"
#include "game/view/FadeNearCraft.h"
#include "game/view/PenaltyFloat.h"
#include "game/view/SettingsPopup.h"
#include "game/view/StageClearCelebration.h"
#include "game/view/Score.h"
#include "game/view/StartText.h"
#include "game/view/TotalCoin.h"
#include "game/view/AnchorFooter.h"
#include "game/view/CanvasAspectSetter.h"
#include "game/view/ResultButton.h"
#include "game/view/SafeAreaSetter.h"
#include "game/view/SafeAreaSetterEx.h"
#include "game/view/SideContent.h"
#include "game/view/PhaseGauge.h"
#include "game/view/Present.h"
#include "game/view/Result.h"
#include "game/view/ScreenButton.h"
#include "game/view/SaveNoticePresenter.h"
#include "game/view/StageName.h"
#include "game/view/WeaponButton.h"
#include "game/view/WeaponGauge.h"
#include "game/view/WeaponGaugeFull.h"
#include "game/view/WeaponGaugeText.h"
#include "game/view/WeaponGaugeTextAnim.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/CanvasGroup.h"

namespace App {

namespace {

using engine::Registry;

// Each key repeats the name of its member, underscore included. The compiler checks the member
// pointer but not the string, so renaming a member means changing the key and the templates that
// use it as well.
void RegisterScreens() {
    // Registered by name alone, without keys, so a template can attach it but has nothing to set
    // on it here.
    Registry::Register<View::SaveNoticePresenter>("SaveNoticePresenter");
    // Field can be called on the result of Register and again on its own result, which lets one
    // statement list a component's keys. The member pointers in a chain must belong to the class
    // named in its Register call.
    Registry::Register<View::AdInterstitialPresenter>("AdInterstitialPresenter")
        .Field("_DataSystem", &View::AdInterstitialPresenter::_DataSystem);
    // The registered name leaves out the namespace, so classes from View and Utility share one set
    // of names. A new component needs a name that neither of them uses yet.
    Registry::Register<Utility::InternetDisconnected>("InternetDisconnected")
        .Field("_Root", &Utility::InternetDisconnected::_Root);
    Registry::Register<Utility::AppIcons>("AppIcons").Field("_TransIconTemplate", &Utility::AppIcons::_TransIconTemplate);
    Registry::Register<View::Review>("Review").Field("_DataSystem", &View::Review::_DataSystem);
    Registry::Register<View::Share>("Share")
        .Field("_TextId", &View::Share::_TextId)
        .Field("_SpritePath", &View::Share::_SpritePath)
        .Field("_ShareTemplate", &View::Share::_ShareTemplate);
    Registry::Register<View::Ranking>("Ranking")
        .Field("_TextRank", &View::Ranking::_TextRank)
        .Field("_TextScore", &View::Ranking::_TextScore)
        .Field("_Items", &View::Ranking::_Items)
        .Field("_BtnAnim", &View::Ranking::_BtnAnim);
    // Keys belong to their component, so _TextScore here and _TextScore in Ranking do not clash;
    // each fills the member of its own class.
    Registry::Register<View::GameOver>("GameOver")
        .Field("_DataGame", &View::GameOver::_DataGame)
        .Field("_TextScore", &View::GameOver::_TextScore)
        .Field("_TextBonusEnemy", &View::GameOver::_TextBonusEnemy)
        .Field("_TextCoin", &View::GameOver::_TextCoin)
        .Field("_TextAdsCoin", &View::GameOver::_TextAdsCoin)
        .Field("_BtnDecide", &View::GameOver::_BtnDecide)
        .Field("_BtnAds", &View::GameOver::_BtnAds)
        .Field("_TextTitle", &View::GameOver::_TextTitle);
    // The move target, the delay and the durations are template values, so the coin movement can
    // be tuned without rebuilding the game.
    Registry::Register<View::Result>("Result")
        .Field("_CanvasGroupCoin", &View::Result::_CanvasGroupCoin)
        .Field("_CoinMoveTarget", &View::Result::_CoinMoveTarget)
        .Field("_TextAddCoin", &View::Result::_TextAddCoin)
        .Field("_TextTotalCoin", &View::Result::_TextTotalCoin)
        .Field("_CoinMoveSec", &View::Result::_CoinMoveSec)
        .Field("_CoinMoveDelay", &View::Result::_CoinMoveDelay)
        .Field("_TotalCoinCountupSec", &View::Result::_TotalCoinCountupSec);
    // The key _Present is a member of this component and is separate from the registered component
    // name Present.
    Registry::Register<View::Present>("Present")
        .Field("_DataGame", &View::Present::_DataGame)
        .Field("_Present", &View::Present::_Present)
        .Field("_Text", &View::Present::_Text);
    Registry::Register<View::Custom>("Custom");
    Registry::Register<View::ScreenButton>("ScreenButton")
        .Field("_NameUI", &View::ScreenButton::_NameUI)
        .Field("_NameUITutorial", &View::ScreenButton::_NameUITutorial);
    Registry::Register<View::PhaseGauge>("PhaseGauge")
        .Field("_GaugeAll", &View::PhaseGauge::_GaugeAll)
        .Field("_ImageBoss1", &View::PhaseGauge::_ImageBoss1);
}

// Covers more than the HUD itself: the settings popup, the stage clear effect and the layout
// helpers for footer, safe area and canvas aspect are registered here too.
void RegisterHud() {
    // Score, Coin, TotalCoin and StageName each offer a single _Text key. The value shown is
    // chosen by the class and not by the template; TotalCoin, for example, binds the controller's
    // total coin stream in its Start.
    Registry::Register<View::Score>("Score").Field("_Text", &View::Score::_Text);
    Registry::Register<View::Coin>("Coin").Field("_Text", &View::Coin::_Text);
    Registry::Register<View::TotalCoin>("TotalCoin").Field("_Text", &View::TotalCoin::_Text);
    Registry::Register<View::StageName>("StageName").Field("_Text", &View::StageName::_Text);
    // _VariableName is a plain string that can be read at once, while the other four are
    // references to objects and are bound after the tree is built. There are two text keys because
    // the prompt is split at its first space and shown in two labels.
    Registry::Register<View::StartText>("StartText")
        .Field("_VariableName", &View::StartText::_VariableName)
        .Field("_TextLeft", &View::StartText::_TextLeft)
        .Field("_TextRight", &View::StartText::_TextRight)
        .Field("_Animator", &View::StartText::_Animator)
        .Field("_CanvasGroup", &View::StartText::_CanvasGroup);
    Registry::Register<View::BossGauge>("BossGauge")
        .Field("_CanvasGroup", &View::BossGauge::_CanvasGroup)
        .Field("_Slider", &View::BossGauge::_Slider)
        .Field("_SlideSec", &View::BossGauge::_SlideSec);
    Registry::Register<View::CanvasHud>("CanvasHud").Field("_CanvasGroup", &View::CanvasHud::_CanvasGroup);
    // The numbers that shape the effect and the objects it works on are listed together; leaving
    // out a number keeps the default of the member.
    Registry::Register<View::StageClearCelebration>("StageClearCelebration")
        .Field("_ShowDelay", &View::StageClearCelebration::_ShowDelay)
        .Field("_SpinDegPerSec", &View::StageClearCelebration::_SpinDegPerSec)
        .Field("_FallPerSec", &View::StageClearCelebration::_FallPerSec)
        .Field("_FallBand", &View::StageClearCelebration::_FallBand)
        .Field("_CanvasGroup", &View::StageClearCelebration::_CanvasGroup)
        .Field("_Title", &View::StageClearCelebration::_Title)
        .Field("_Burst", &View::StageClearCelebration::_Burst)
        .Field("_StageName", &View::StageClearCelebration::_StageName)
        .Field("_Confetti", &View::StageClearCelebration::_Confetti);
    Registry::Register<View::FadeNearCraft>("FadeNearCraft")
        .Field("_Alpha", &View::FadeNearCraft::_Alpha)
        .Field("_Margin", &View::FadeNearCraft::_Margin)
        .Field("_Sec", &View::FadeNearCraft::_Sec);
    // Sound, language, fullscreen and notation each have a button and a text, and _TextSample
    // stands alone. A further setting of this kind needs both of its keys here, or its references
    // stay unbound.
    Registry::Register<View::SettingsPopup>("SettingsPopup")
        .Field("_BtnSound", &View::SettingsPopup::_BtnSound)
        .Field("_BtnLanguage", &View::SettingsPopup::_BtnLanguage)
        .Field("_BtnFullscreen", &View::SettingsPopup::_BtnFullscreen)
        .Field("_BtnNotation", &View::SettingsPopup::_BtnNotation)
        .Field("_TextSound", &View::SettingsPopup::_TextSound)
        .Field("_TextLanguage", &View::SettingsPopup::_TextLanguage)
        .Field("_TextFullscreen", &View::SettingsPopup::_TextFullscreen)
        .Field("_TextNotation", &View::SettingsPopup::_TextNotation)
        .Field("_TextSample", &View::SettingsPopup::_TextSample);
    Registry::Register<View::PenaltyFloat>("PenaltyFloat")
        .Field("_Sec", &View::PenaltyFloat::_Sec)
        .Field("_Drift", &View::PenaltyFloat::_Drift);
    Registry::Register<View::DamageScreen>("DamageScreen").Field("_Animator", &View::DamageScreen::_Animator);
    // The key is spelled _Amout, exactly like the member, and templates have to use that spelling
    // for the value to arrive.
    Registry::Register<View::DamageShake>("DamageShake")
        .Field("_Amout", &View::DamageShake::_Amout)
        .Field("_Sec", &View::DamageShake::_Sec)
        .Field("_Loop", &View::DamageShake::_Loop);
    Registry::Register<View::Balloon>("Balloon")
        .Field("_ShowSec", &View::Balloon::_ShowSec)
        .Field("_CanvasGroup", &View::Balloon::_CanvasGroup);
    // A template may leave _Button out: WeaponButton::Start then takes the Button found on its own
    // object.
    Registry::Register<View::WeaponButton>("WeaponButton").Field("_Button", &View::WeaponButton::_Button);
    Registry::Register<View::WeaponGauge>("WeaponGauge").Field("_Image", &View::WeaponGauge::_Image);
    Registry::Register<View::WeaponGaugeFull>("WeaponGaugeFull").Field("_Image", &View::WeaponGaugeFull::_Image);
    Registry::Register<View::WeaponGaugeText>("WeaponGaugeText").Field("_Text", &View::WeaponGaugeText::_Text);
    Registry::Register<View::WeaponGaugeTextAnim>("WeaponGaugeTextAnim")
        .Field("_AnimSec", &View::WeaponGaugeTextAnim::_AnimSec)
        .Field("_Text", &View::WeaponGaugeTextAnim::_Text);
    // OffsetY has no leading underscore, unlike the other keys registered here, and templates must
    // write it that way.
    Registry::Register<View::AnchorFooter>("AnchorFooter").Field("OffsetY", &View::AnchorFooter::OffsetY);
    Registry::Register<View::SafeAreaSetter>("SafeAreaSetter").Field("_IsScaling", &View::SafeAreaSetter::_IsScaling);
    Registry::Register<View::SafeAreaSetterEx>("SafeAreaSetterEx");
    Registry::Register<View::CanvasAspectSetter>("CanvasAspectSetter");
    Registry::Register<View::ResultButton>("ResultButton")
        .Field("_Delay", &View::ResultButton::_Delay)
        .Field("_Sec", &View::ResultButton::_Sec);
    // The builder is kept in a variable because PropertyField is a free function that takes it as
    // an argument, so that call cannot be part of the chain.
    auto side = Registry::Register<View::SideContent>("SideContent")
                    .Field("_Sec", &View::SideContent::_Sec)
                    .Field("_Delay", &View::SideContent::_Delay);
    // The lambda just assigns the public member, using the same helper that the engine's widgets
    // use for their setters.
    engine::PropertyField<engine::Vec2>(side, "_DefaultPos", [](View::SideContent& s, engine::Vec2 v) { s._DefaultPos = v; });
}

// Alerts of the platform bridge are the game's common popup.
void InstallAlerts() {
    // This runs later, when an alert is raised. The popup system is looked up on each call, so the
    // presenter can be installed before that system exists; an alert raised while there is none is
    // dropped.
    Plugins::SetAlertPresenter([](const std::string& title, const std::string& message) {
        auto* popup = Core::UI::PopupSystem::Instance();
        if (!popup) return;
        auto param = std::make_shared<Core::UI::PopupParam>();
        // Title and message are joined into one text: "Error" and "No network" become "Error", a
        // line break and "No network". With an empty title the message stands alone, without a
        // leading line break.
        param->ArgmentObject = View::CommonPopup::PopupParam{View::CommonPopup::PopupType::Single, "",
                                                             title.empty() ? message : title + "\n" + message};
        // The popup is requested by name and gets its data through ArgmentObject, so the type
        // stored there has to be the one CommonPopup reads.
        popup->Show("CommonPopup", param);
    });
}

}  // namespace

// There is no flag for a first call, so a repeated call installs the same presenter and registers
// the same names again. It relies on the registry accepting a name that is already known. Call it
// before loading templates that use these components.
void RegisterViewComponents() {
    InstallAlerts();
    RegisterScreens();
    RegisterHud();
    RegisterEconomyComponents();
}

}  // namespace App
