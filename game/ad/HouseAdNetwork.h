#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Refs.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ad/MediationSdk.h"
#include "game/data/DataAppSettings.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Ad {

// The desktop's local advert network behind the mediation calls. It serves house adverts for the
// game itself: initialisation succeeds a moment after Init, loads take a moment and can be made
// to fail, and the full-screen adverts count down before they can be closed (or, for the rewarded
// video, before they grant the reward). Timings run on real time, so a frozen game does not stop them.
// The root of the advert screens: where their parts are.
class HouseAdParts : public engine::Component {
public:
    // The full-screen advert and its parts.
    engine::Ref<engine::GameObject> _Full;
    engine::Ref<engine::Text> _FullCount;    // count-down, then the close hint
    engine::Ref<engine::Text> _FullCaption;  // "Ad" / "Rewarded video"
    engine::Ref<engine::Button> _FullClose;
    // The strip at the bottom and the medium rectangle.
    engine::Ref<engine::GameObject> _Banner;
    engine::Ref<engine::GameObject> _Rectangle;

    bool IsBehaviour() const override { return false; }
};

class HouseAdNetwork : public engine::Component, public Mediation::ISdk {
public:
    enum class Showing { None, Interstitial, Rewarded };

    // The advert screens (a template with HouseAdParts at its root), built under this object the
    // first time an advert is to be seen.
    engine::TemplateRef _Parts;

    // The advert screens once built, else null.
    const HouseAdParts* BuiltParts() const { return parts_.get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // ISdk
    void Init(const std::string& appKey, const std::vector<Mediation::AdFormat>& formats) override;
    bool IsInitialized() const override { return initialized_; }
    void AddInitializationSuccess(std::function<void()> callback) override;
    void OnApplicationPause(bool paused) override { paused_ = paused; }
    bool IsPaused() const { return paused_; }
    std::unique_ptr<Mediation::IBannerAd> CreateBanner(const std::string& adUnitId, Mediation::BannerSize size) override;
    std::unique_ptr<Mediation::IInterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::unique_ptr<Mediation::IRewardedAd> CreateRewarded(const std::string& adUnitId) override;

    const App::DataAppSettings::AdvertsData& Settings() const { return settings_; }
    void SetSettings(const App::DataAppSettings::AdvertsData& s) { settings_ = s; }

    // What the player sees.
    Showing CurrentShowing() const { return showing_; }
    // Seconds left of the count-down of the full-screen advert (0 when done or none).
    float RemainingSec() const { return remaining_ > 0.f ? remaining_ : 0.f; }
    bool CanClose() const;
    // The close button: ends the full-screen advert when it may be closed.
    void Close();
    bool IsBannerVisible() const;
    bool IsRectangleVisible() const;

    // Used by the ad objects.
    struct FullScreenEvents {
        std::function<void()> displayed, rewarded, closed;
    };
    void BeginFullScreen(Showing kind, FullScreenEvents events);
    struct BannerState {
        Mediation::BannerSize size = Mediation::BannerSize::Adaptive;
        bool shown = false;
        bool loaded = false;
    };
    void AddBanner(const std::shared_ptr<BannerState>& banner) { banners_.push_back(banner); }
    void RefreshBanners();
    // Runs `fn` after `sec` seconds of real time, while this network and `life` live.
    void Later(float sec, std::weak_ptr<void> life, std::function<void()> fn);

private:
    // The advert screens, built now if they are not yet.
    HouseAdParts* Parts();
    void ShowFull(bool show);
    void UpdateCountLabel();

    engine::Ref<HouseAdParts> parts_;
    bool partsBuilt_ = false;

    App::DataAppSettings::AdvertsData settings_;
    bool initializing_ = false;
    bool initialized_ = false;
    bool paused_ = false;
    std::vector<std::function<void()>> onInit_;
    std::vector<std::weak_ptr<BannerState>> banners_;

    Showing showing_ = Showing::None;
    FullScreenEvents events_;
    float remaining_ = 0.f;
    bool earned_ = false;
    int shownCount_ = -1;
};

}  // namespace Ad
