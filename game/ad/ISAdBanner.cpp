/*
 * Backs the banner and the rectangle with mediation SDK objects. Nothing is created until the SDK
 * is ready: LoadAd waits for that, creates the object on its first run, applies IsShow to it, then
 * loads. ShowAd and HideAd do nothing while no object exists. With adverts disabled neither class
 * registers as the facade instance.
 */
#include "game/ad/ISAdBanner.h"

#include "game/ad/AdsManager.h"
#include "game/data/ResourceManager.h"
#include "game/base/ScreenUtility.h"
#include "game/services/Plugins.h"

namespace Ad::IS {

namespace {

bool AdvertsEnabled() { return App::ResourceManager::CurrentSettings().Adverts.Enabled; }

// Runs `fn` once the SDK is initialised (never without an advert manager).
template <class Owner, class F>
void WhenInitialized(Owner* owner, F fn) {
    auto* ads = AdsManager::Instance();
    if (!ads) return;
    // Runs once, since the stream completes after the first true. AddTo ties the wait to the
    // owner, whose `this` fn captures.
    ads->OnIsInitializedSDK().Subscribe([owner, fn](const bool&) { fn(); }).AddTo(owner);
}

std::unique_ptr<Mediation::IBannerAd> Create(Mediation::BannerSize size) {
    auto* sdk = Mediation::Sdk();
    if (!sdk) return nullptr;
    return sdk->CreateBanner(App::ResourceManager::CurrentSettings().IronSource.BannerAdUnitId_Android, size);
}

}  // namespace

void AdBanner::Awake() {
    if (AdvertsEnabled()) SetFacadeInstance(this);
}

void AdBanner::LoadAd() {
    WhenInitialized(this, [this] {
        if (!Ads_) {
            Ads_ = Create(Mediation::BannerSize::Adaptive);
            if (!Ads_) return;
            // A banner asked for before it existed appears with it.
            IsShow ? Ads_->ShowAd() : Ads_->HideAd();
        }
        Ads_->LoadAd();
    });
}

void AdBanner::ShowAd() {
    if (Ads_) Ads_->ShowAd();
}

void AdBanner::HideAd() {
    if (Ads_) Ads_->HideAd();
}

void AdRectangle::Start() {
    AdBase::IsShow = false;
    if (!AdvertsEnabled()) return;
    SetFacadeInstance(this);
    WhenInitialized(this, [this] {
        // The SDK is up here, so the wait inside LoadAd ends at once and HideAd finds the object.
        LoadAd();
        HideAd();
    });
}

void AdRectangle::LoadAd() {
    WhenInitialized(this, [this] {
        if (!Ads_) {
            Ads_ = Create(Mediation::BannerSize::MediumRectangle);
            if (!Ads_) return;
            AdBase::IsShow ? Ads_->ShowAd() : Ads_->HideAd();
            // Clear of the navigation bar, with a small gap.
            const float density = Util::ScreenUtility::GetDensity();
            // A 96 pixel bar at density 2 gives 48 + 8 = 56, so an inset of 112 pixels.
            const float offset = static_cast<float>(Plugins::GetNavBarHeight()) / density + 8.f;
            Ads_->SetBottomInset(offset * density);
        }
        Ads_->LoadAd();
    });
}

void AdRectangle::ShowAd() {
    if (Ads_) Ads_->ShowAd();
}

void AdRectangle::HideAd() {
    if (Ads_) Ads_->HideAd();
}

}  // namespace Ad::IS
