#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The calls and events of an advertising mediation SDK, as the network back-ends use them. The
// desktop build carries a local network behind them (HouseAdNetwork); a phone SDK can take its place.
namespace Ad::Mediation {

enum class AdFormat { Banner, Interstitial, RewardedVideo };
enum class BannerSize { Adaptive, MediumRectangle };

struct AdError {
    int code = 0;
    std::string message;
};

// A banner at the bottom centre of the screen (full width, or the medium-rectangle size).
class IBannerAd {
public:
    virtual ~IBannerAd() = default;
    virtual void LoadAd() = 0;
    virtual void ShowAd() = 0;
    virtual void HideAd() = 0;
    // Space kept free below the advert, in pixels (the navigation bar).
    virtual void SetBottomInset(float pixels) = 0;
};

class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;
    virtual void LoadAd() = 0;
    virtual bool IsAdReady() const = 0;
    virtual void ShowAd() = 0;

    std::function<void()> OnAdDisplayed;
    std::function<void()> OnAdClosed;
    std::function<void(const AdError&)> OnAdLoadFailed;
};

class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;
    virtual void LoadAd() = 0;
    virtual bool IsAdReady() const = 0;
    virtual void ShowAd() = 0;

    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdLoadFailed;
    std::function<void()> OnAdDisplayed;
    std::function<void(const AdError&)> OnAdDisplayFailed;
    std::function<void()> OnAdRewarded;
    std::function<void()> OnAdClosed;
};

// Events run on the frame loop; an ad object's events stop when it is destroyed.
class ISdk {
public:
    virtual ~ISdk() = default;
    virtual void Init(const std::string& appKey, const std::vector<AdFormat>& formats) = 0;
    virtual bool IsInitialized() const = 0;
    // `callback` runs once when initialisation succeeds.
    virtual void AddInitializationSuccess(std::function<void()> callback) = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    virtual std::unique_ptr<IBannerAd> CreateBanner(const std::string& adUnitId, BannerSize size) = 0;
    virtual std::unique_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<IRewardedAd> CreateRewarded(const std::string& adUnitId) = 0;
};

// The SDK the back-ends use, or null when none is installed.
ISdk* Sdk();
void SetSdk(ISdk* sdk);

}  // namespace Ad::Mediation
