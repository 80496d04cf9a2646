/*
 * Forwards static show, hide and load calls to the instance registered for each advert kind, and
 * does nothing without one. Shared helpers guard show and hide with the IsShow flag, so repeats do
 * not reach the back-end, while loads always do. Hiding ends with a post-hide step, in which the
 * banner and the rectangle load again.
 */
#include "game/ad/AdBanner.h"

#include "engine/core/Transform.h"
#include "game/base/ScreenUtility.h"

namespace Ad {

namespace {

template <class T>
void ShowOn(T* ad) {
    // The AdBase:: prefix is needed: in AdRectangle, plain IsShow names the static function, not
    // the flag.
    if (!ad->AdBase::IsShow) {
        ad->AdBase::IsShow = true;
        ad->ShowAd();
    }
}

template <class T>
void HideOn(T* ad) {
    if (ad->AdBase::IsShow) {
        ad->AdBase::IsShow = false;
        ad->HideAd();
        ad->PostHideAd();
    }
}

}  // namespace

engine::GameObject* AdBanner::Background() {
    if (!background_) {
        // While no such child is found, the search runs again on the next call.
        if (auto* t = transform()->Find("BannerBg")) background_ = t->gameObject();
    }
    return background_.get();
}

void AdBanner::Show() {
    AdBanner* ad = Instance();
    if (!ad) return;
    ShowOn(ad);
    if (auto* bg = ad->Background()) bg->SetActive(true);
}

void AdBanner::Hide() {
    AdBanner* ad = Instance();
    if (!ad) return;
    HideOn(ad);
    if (auto* bg = ad->Background()) bg->SetActive(false);
}

void AdBanner::LoadAndShow() {
    if (AdBanner* ad = Instance()) ad->LoadAd();
    Show();
}

void AdBanner::LoadAndHide() {
    if (AdBanner* ad = Instance()) ad->LoadAd();
    // If the flag is already down, this leaves the back-end alone and only hides the strip.
    Hide();
}

void AdBanner::PostHideAd() {
    LoadAd();
    // HideOn has already cleared the flag and would skip a second hide, so the back-end is called
    // directly.
    HideAd();
}

// The rectangles do nothing on a 640 x 960 screen.
template <class T>
void RectangleShow() {
    if (T* ad = T::Instance(); ad && !Util::ScreenUtility::IsIphone4()) ShowOn(ad);
}
template <class T>
void RectangleHide() {
    if (T* ad = T::Instance(); ad && !Util::ScreenUtility::IsIphone4()) HideOn(ad);
}
template <class T>
void RectangleLoad() {
    if (T* ad = T::Instance(); ad && !Util::ScreenUtility::IsIphone4()) ad->LoadAd();
}

void AdRectangle::Show() { RectangleShow<AdRectangle>(); }
void AdRectangle::Hide() { RectangleHide<AdRectangle>(); }
void AdRectangle::Load() { RectangleLoad<AdRectangle>(); }

bool AdRectangle::IsShow() {
    AdRectangle* ad = Instance();
    return ad && ad->AdBase::IsShow;
}

void AdRectangle::PostHideAd() {
    LoadAd();
    HideAd();
}

void AdRectanglePopup::Show() { RectangleShow<AdRectanglePopup>(); }
void AdRectanglePopup::Hide() { RectangleHide<AdRectanglePopup>(); }
void AdRectanglePopup::Load() { RectangleLoad<AdRectanglePopup>(); }

}  // namespace Ad
