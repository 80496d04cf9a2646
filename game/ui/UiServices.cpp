/*
 * Forwards calls from the screens to text, sound, advert, UI manager and screen metric code, so
 * that screens need not include those headers. Sound and UI manager calls look up the instance
 * every time: without one, commands are dropped and streams are replaced by a fallback. The text,
 * advert and metric calls mostly go straight to static functions.
 */
#include "game/ui/UiServices.h"

#include "game/ad/AdBanner.h"
#include "game/ad/AdVideo.h"
#include "game/base/Resolution.h"
#include "game/base/ScreenUtility.h"
#include "game/ui/UIManager.h"
#include "game/sound/SoundManager.h"
#include "game/text/TextData.h"

namespace Core::UI::Services {

namespace {
// Emits v during the subscribe call itself, once for each subscriber. The returned subscription is
// empty because there is nothing left to cancel.
template <class T> engine::Observable<T> Just(T v) {
    return engine::Observable<T>([v](engine::Observer<T> o) {
        o.OnNext(v);
        return engine::Subscription();
    });
}
template <class T> engine::Observable<T> Never() { return engine::Observable<T>(); }
}  // namespace

std::string GetText(const std::string& key) {
    return App::TextData::Get(key);
}

engine::Observable<engine::Unit> OnLanguageChanged() { return App::TextData::OnLanguageChanged(); }

void PlaySeDecide() {
    if (auto* s = App::SoundManager::Instance()) s->PlaySe(App::SoundManager::Se::Decide);
}
void PlaySeCancel() {
    if (auto* s = App::SoundManager::Instance()) s->PlaySe(App::SoundManager::Se::Cancel);
}

bool IsRectangleShown() {
    return Ad::AdRectangle::IsShow();
}
void ShowBanner() {
    Ad::AdBanner::Show();
}
void HideBanner() {
    Ad::AdBanner::Hide();
}
void ShowRectangle() {
    Ad::AdRectangle::Show();
}
void HideRectangle() {
    Ad::AdRectangle::Hide();
}

// The choice is made when this is called. A caller that got the fallback hears false once and is
// not moved over to a real stream that appears later.
engine::Observable<bool> OnVideoLoaded() {
    if (auto* s = Ad::AdVideo::OnStream()) return s->AsObservable();
    return Just(false);
}

void ShowVideo(std::function<void()> reward) {
    Ad::AdVideo::Show(std::move(reward));
}

engine::Observable<UiEvent> OnUIEvent() {
    if (auto* ui = App::UIManager::Instance()) return ui->StreamEvent();
    return Never<UiEvent>();
}

void SendUIEvent(UiEvent ev) {
    // Without a manager the event is lost; it is not queued for one created later.
    if (auto* ui = App::UIManager::Instance()) ui->SendEvent(ev);
}

engine::Observable<std::optional<App::View::Header::Parameter>> OnHeader() {
    if (auto* ui = App::UIManager::Instance()) return ui->OnHeader();
    return Never<std::optional<App::View::Header::Parameter>>();
}

engine::Observable<int> OnGachaTicket() {
    if (auto* ui = App::UIManager::Instance()) return ui->StreamGachaTicket().AsObservable();
    // A count has a sensible default, so subscribers still get a first value of 0, while OnUIEvent
    // and OnHeader fall back to Never.
    return Just(0);
}

void PushHeader(const std::string& textId) {
    if (auto* ui = App::UIManager::Instance()) ui->PushHeader(textId);
}
void PopHeader() {
    if (auto* ui = App::UIManager::Instance()) ui->PopHeader();
}
void SetHeaderText(const std::string& textId) {
    if (auto* ui = App::UIManager::Instance()) ui->SetHeaderText(textId);
}
void RestoreHeaderText() {
    if (auto* ui = App::UIManager::Instance()) ui->RestoreHeaderText();
}

bool IsVerticallyLong() {
    return Util::ScreenUtility::IsVerticallyLong();
}
bool IsIphone4() {
    return Util::ScreenUtility::IsIphone4();
}
float Density() {
    return Util::ScreenUtility::GetDensity();
}
float SafeAreaMarginHeader() {
    return Util::ScreenUtility::SafeAreaMarginHeader();
}
float SafeAreaMarginFooter() {
    return Util::ScreenUtility::SafeAreaMarginFooter();
}
int ScalingWidth(float w) {
    return Util::ScreenUtility::ScalingWidth(w);
}
int DefaultWidth() {
    // Width and height are tested separately, so one can be the configured value while the other
    // is the fallback. With neither set, the result is 1080 by 1920, a 9:16 portrait screen.
    if (Util::Resolution::DefaultWidth > 0) return Util::Resolution::DefaultWidth;
    return 1080;
}
int DefaultHeight() {
    if (Util::Resolution::DefaultHeight > 0) return Util::Resolution::DefaultHeight;
    return 1920;
}

}  // namespace Core::UI::Services
