#pragma once
#include <functional>
#include <memory>

#include "game/ad/AdVideo.h"
#include "game/ad/MediationSdk.h"

namespace Ad::IS {

// The interstitial over the mediation SDK. Every showing ends by running the caller's callback
// once: after the close, at once when nothing is ready, or when the load fails.
class AdInterstitial : public Ad::AdInterstitial {
public:
    void Start() override;
    void ShowAd(std::function<void()> callback) override;

    Mediation::IInterstitialAd* Ads() const { return Ads_.get(); }

private:
    void RunPending();
    void Load();

    std::unique_ptr<Mediation::IInterstitialAd> Ads_;
    std::function<void()> pending_;
};

// The rewarded video over the mediation SDK. The reward is granted once the video is closed and
// only when the network reported a reward, whichever of the two events comes last.
class AdVideo : public Ad::AdVideo {
public:
    void Start() override;
    void ShowAd() override;

    Mediation::IRewardedAd* Ads() const { return Ads_.get(); }

private:
    void Load();
    void CheckComplete();

    std::unique_ptr<Mediation::IRewardedAd> Ads_;
    bool isRewarded = false;
    bool isClosed = false;
};

}  // namespace Ad::IS
