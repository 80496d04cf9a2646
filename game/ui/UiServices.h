#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/rx/Rx.h"
#include "game/ui/Header.h"

#include "game/base/Types.h"

// Shortcuts from the screens to the game's services; every one is safe when the service is absent.
namespace Core::UI::Services {

using UiEvent = App::UIEvent;

// Localised text of a key ("" when the table has none).
std::string GetText(const std::string& key);
// Published when the language changes (texts filled from code are looked up again).
engine::Observable<engine::Unit> OnLanguageChanged();

void PlaySeDecide();
void PlaySeCancel();

// Adverts.
bool IsRectangleShown();
void ShowBanner();
void HideBanner();
void ShowRectangle();
void HideRectangle();
// Whether a rewarded video is ready (false without an advert back-end).
engine::Observable<bool> OnVideoLoaded();
// Shows a rewarded video; `reward` runs when it was watched (at once without adverts).
void ShowVideo(std::function<void()> reward);

// UI manager.
engine::Observable<UiEvent> OnUIEvent();
void SendUIEvent(UiEvent ev);
engine::Observable<std::optional<App::View::Header::Parameter>> OnHeader();
engine::Observable<int> OnGachaTicket();
void PushHeader(const std::string& textId);
void PopHeader();
void SetHeaderText(const std::string& textId);
void RestoreHeaderText();

// Screen metrics.
bool IsVerticallyLong();
bool IsIphone4();
float Density();
float SafeAreaMarginHeader();
float SafeAreaMarginFooter();
int ScalingWidth(float w);
int DefaultWidth();
int DefaultHeight();

}  // namespace Core::UI::Services
