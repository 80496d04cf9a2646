#include "game/ui/UiServices.h"

// The services come from other parts of the game; until a part is present its shortcuts answer
// as for an absent service.
#if __has_include("game/flow/GameController.h")
#include "game/flow/GameController.h"
#define OV_HAS_CONTROLLER 1
#endif
#if __has_include("game/text/TextData.h")
#include "game/text/TextData.h"
#define OV_HAS_TEXT 1
#endif
#if __has_include("game/ad/AdVideo.h")
#include "game/ad/AdBanner.h"
#include "game/ad/AdVideo.h"
#define OV_HAS_ADS 1
#endif
#if __has_include("game/boot/ScreenUtility.h")
#include "game/boot/Resolution.h"
#include "game/boot/ScreenUtility.h"
#define OV_HAS_SCREEN 1
#endif
#if __has_include("game/flow/UIManager.h")
#include "game/flow/UIManager.h"
#define OV_HAS_UIMANAGER 1
#endif
#if __has_include("game/sound/SoundManager.h")
#include "game/sound/SoundManager.h"
#define OV_HAS_SOUND 1
#endif

namespace Core::UI::Services {

namespace {
template <class T> engine::Observable<T> Just(T v) {
    return engine::Observable<T>([v](engine::Observer<T> o) {
        o.OnNext(v);
        return engine::Subscription();
    });
}
template <class T> engine::Observable<T> Never() { return engine::Observable<T>(); }
}  // namespace

App::GameController* Controller() {
#ifdef OV_HAS_CONTROLLER
    return App::GameController::Instance();
#else
    return nullptr;
#endif
}

std::string GetText(const std::string& key) {
#ifdef OV_HAS_TEXT
    return App::TextData::Get(key);
#else
    return key;
#endif
}

void PlaySeDecide() {
#ifdef OV_HAS_SOUND
    if (auto* s = App::SoundManager::Instance()) s->PlaySe(App::SoundManager::Se::Decide);
#endif
}
void PlaySeCancel() {
#ifdef OV_HAS_SOUND
    if (auto* s = App::SoundManager::Instance()) s->PlaySe(App::SoundManager::Se::Cancel);
#endif
}

bool IsRectangleShown() {
#ifdef OV_HAS_ADS
    return Ad::AdRectangle::IsShow();
#else
    return false;
#endif
}
void ShowBanner() {
#ifdef OV_HAS_ADS
    Ad::AdBanner::Show();
#endif
}
void HideBanner() {
#ifdef OV_HAS_ADS
    Ad::AdBanner::Hide();
#endif
}
void ShowRectangle() {
#ifdef OV_HAS_ADS
    Ad::AdRectangle::Show();
#endif
}
void HideRectangle() {
#ifdef OV_HAS_ADS
    Ad::AdRectangle::Hide();
#endif
}

engine::Observable<bool> OnVideoLoaded() {
#ifdef OV_HAS_ADS
    if (auto* s = Ad::AdVideo::OnStream()) return s->AsObservable();
#endif
    return Just(false);
}

void ShowVideo(std::function<void()> reward) {
#ifdef OV_HAS_ADS
    Ad::AdVideo::Show(std::move(reward));
#else
    if (reward) reward();
#endif
}

engine::Observable<UiEvent> OnUIEvent() {
#ifdef OV_HAS_UIMANAGER
    if (auto* ui = App::UIManager::Instance()) return ui->StreamEvent();
#endif
    return Never<UiEvent>();
}

void SendUIEvent(UiEvent ev) {
#ifdef OV_HAS_UIMANAGER
    if (auto* ui = App::UIManager::Instance()) ui->SendEvent(ev);
#else
    (void)ev;
#endif
}

engine::Observable<std::optional<App::View::Header::Parameter>> OnHeader() {
#ifdef OV_HAS_UIMANAGER
    if (auto* ui = App::UIManager::Instance()) return ui->OnHeader();
#endif
    return Never<std::optional<App::View::Header::Parameter>>();
}

engine::Observable<int> OnGachaTicket() {
#ifdef OV_HAS_UIMANAGER
    if (auto* ui = App::UIManager::Instance()) return ui->StreamGachaTicket().AsObservable();
#endif
    return Just(0);
}

void PushHeader(const std::string& textId) {
#ifdef OV_HAS_UIMANAGER
    if (auto* ui = App::UIManager::Instance()) ui->PushHeader(textId);
#else
    (void)textId;
#endif
}
void PopHeader() {
#ifdef OV_HAS_UIMANAGER
    if (auto* ui = App::UIManager::Instance()) ui->PopHeader();
#endif
}
void SetHeaderText(const std::string& textId) {
#ifdef OV_HAS_UIMANAGER
    if (auto* ui = App::UIManager::Instance()) ui->SetHeaderText(textId);
#else
    (void)textId;
#endif
}
void RestoreHeaderText() {
#ifdef OV_HAS_UIMANAGER
    if (auto* ui = App::UIManager::Instance()) ui->RestoreHeaderText();
#endif
}

bool IsVerticallyLong() {
#ifdef OV_HAS_SCREEN
    return Util::ScreenUtility::IsVerticallyLong();
#else
    return false;
#endif
}
bool IsIphone4() {
#ifdef OV_HAS_SCREEN
    return Util::ScreenUtility::IsIphone4();
#else
    return false;
#endif
}
float Density() {
#ifdef OV_HAS_SCREEN
    return Util::ScreenUtility::GetDensity();
#else
    return 1.f;
#endif
}
float SafeAreaMarginHeader() {
#ifdef OV_HAS_SCREEN
    return Util::ScreenUtility::SafeAreaMarginHeader();
#else
    return 44.f;
#endif
}
float SafeAreaMarginFooter() {
#ifdef OV_HAS_SCREEN
    return Util::ScreenUtility::SafeAreaMarginFooter();
#else
    return 34.f;
#endif
}
int ScalingWidth(float w) {
#ifdef OV_HAS_SCREEN
    return Util::ScreenUtility::ScalingWidth(w);
#else
    return int(w);
#endif
}
int DefaultWidth() {
#ifdef OV_HAS_SCREEN
    if (Util::Resolution::DefaultWidth > 0) return Util::Resolution::DefaultWidth;
#endif
    return 1080;
}
int DefaultHeight() {
#ifdef OV_HAS_SCREEN
    if (Util::Resolution::DefaultHeight > 0) return Util::Resolution::DefaultHeight;
#endif
    return 1920;
}

}  // namespace Core::UI::Services
