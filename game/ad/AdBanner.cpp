#include "game/ad/AdBanner.h"

#include "engine/core/Transform.h"
#include "game/boot/ScreenUtility.h"

namespace Ad {

namespace {

template <class T>
void ShowOn(T* ad) {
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
    Hide();
}

void AdBanner::PostHideAd() {
    LoadAd();
    HideAd();
}

void AdRectangle::Show() {
    if (Util::ScreenUtility::IsIphone4()) return;
    if (AdRectangle* ad = Instance()) ShowOn(ad);
}

void AdRectangle::Hide() {
    if (Util::ScreenUtility::IsIphone4()) return;
    if (AdRectangle* ad = Instance()) HideOn(ad);
}

void AdRectangle::Load() {
    if (Util::ScreenUtility::IsIphone4()) return;
    if (AdRectangle* ad = Instance()) ad->LoadAd();
}

bool AdRectangle::IsShow() {
    AdRectangle* ad = Instance();
    return ad && ad->AdBase::IsShow;
}

void AdRectangle::PostHideAd() {
    LoadAd();
    HideAd();
}

void AdRectanglePopup::Show() {
    if (Util::ScreenUtility::IsIphone4()) return;
    if (AdRectanglePopup* ad = Instance()) ShowOn(ad);
}

void AdRectanglePopup::Hide() {
    if (Util::ScreenUtility::IsIphone4()) return;
    if (AdRectanglePopup* ad = Instance()) HideOn(ad);
}

void AdRectanglePopup::Load() {
    if (Util::ScreenUtility::IsIphone4()) return;
    if (AdRectanglePopup* ad = Instance()) ad->LoadAd();
}

}  // namespace Ad
