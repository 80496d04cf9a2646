/*
 * Backs the interstitial and the rewarded video with mediation SDK objects. Start registers the
 * facade instance, wires the SDK events and loads once the SDK is ready; a closed advert is
 * followed by loading the next. The interstitial's callback waits in pending_, while the video's
 * reward needs both isRewarded and isClosed.
 */
#include "game/ad/ISAdInterstitial.h"

#include "game/ad/AdsManager.h"
#include "game/data/ResourceManager.h"

namespace Ad::IS {

namespace {

template <class Owner, class F>
void WhenInitialized(Owner* owner, F fn) {
    auto* ads = AdsManager::Instance();
    if (!ads) return;
    ads->OnIsInitializedSDK().Subscribe([fn](const bool&) { fn(); }).AddTo(owner);
}

}  // namespace

void AdInterstitial::Start() {
    const auto settings = App::ResourceManager::CurrentSettings();
    if (!settings.Adverts.Enabled) return;
    SetFacadeInstance(this);
    if (auto* sdk = Mediation::Sdk()) Ads_ = sdk->CreateInterstitial(settings.IronSource.InterstitialAdUnitId_Android);
    if (!Ads_) return;
    // Show has already sent true on StreamShowing, so only the music is left to pause.
    Ads_->OnAdDisplayed = [this] { AdMusic::Pause(true); };
    Ads_->OnAdClosed = [this] {
        Load();
        CloseAd();
        // Last, so the callback finds the music back on and the showing stream at false.
        RunPending();
    };
    Ads_->OnAdLoadFailed = [this](const Mediation::AdError&) { RunPending(); };
    WhenInitialized(this, [this] { Load(); });
}

void AdInterstitial::Load() {
    if (Ads_) Ads_->LoadAd();
}

void AdInterstitial::ShowAd(std::function<void()> callback) {
    pending_ = std::move(callback);
    if (Ads_ && Ads_->IsAdReady()) {
        Ads_->ShowAd();
        return;
    }
    RunPending();
    Load();
    StreamShowing.OnNext(false);
}

void AdInterstitial::RunPending() {
    // Emptied first, so a callback that shows another advert can store its own.
    auto cb = std::move(pending_);
    pending_ = nullptr;
    if (cb) cb();
}

void AdVideo::Start() {
    const auto settings = App::ResourceManager::CurrentSettings();
    if (!settings.Adverts.Enabled) return;
    SetFacadeInstance(this);
    if (auto* sdk = Mediation::Sdk()) Ads_ = sdk->CreateRewarded(settings.IronSource.RewardedVideoAdUnitId_Android);
    if (!Ads_) return;
    Ads_->OnAdLoaded = [this] { StreamLoad.SetValue(true); };
    Ads_->OnAdLoadFailed = [this](const Mediation::AdError&) { StreamLoad.SetValue(false); };
    Ads_->OnAdDisplayed = [this] {
        isRewarded = false;
        isClosed = false;
        OpenAd();
    };
    Ads_->OnAdRewarded = [this] {
        isRewarded = true;
        CheckComplete();
    };
    Ads_->OnAdClosed = [this] {
        isClosed = true;
        // If the reward is already in, the callback runs here, before CloseAd ends the watching
        // state.
        CheckComplete();
        CloseAd();
        StreamLoad.SetValue(false);
        Load();
    };
    // The video is gone: the button waits for the next one.
    Ads_->OnAdDisplayFailed = [this](const Mediation::AdError&) {
        CloseAd();
        StreamLoad.SetValue(false);
        Load();
    };
    WhenInitialized(this, [this] { Load(); });
}

void AdVideo::Load() {
    if (Ads_) Ads_->LoadAd();
}

void AdVideo::ShowAd() {
    // Events of an earlier showing must not complete this one.
    isRewarded = false;
    isClosed = false;
    if (Ads_ && Ads_->IsAdReady()) {
        Ads_->ShowAd();
        return;
    }
    // Takes back the true that Show sent before calling ShowAd.
    StreamShowing.OnNext(false);
    Load();
}

void AdVideo::CheckComplete() {
    // The reward may arrive before or after the close; whichever comes second completes, and
    // clearing both flags keeps a repeated event from completing again.
    if (!isRewarded || !isClosed) return;
    isRewarded = false;
    isClosed = false;
    Complete();
}

}  // namespace Ad::IS
