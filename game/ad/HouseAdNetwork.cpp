/*
 * Plays the part of an advert SDK inside the game. Ad objects made by the Create methods load
 * through a timed Loader, then ask the network to show: banners by changing a shared BannerState
 * and calling RefreshBanners, full-screen adverts by handing their events to BeginFullScreen.
 * Update runs the count-down and Close ends the showing. One full-screen advert runs at a time,
 * held in showing_, events_ and remaining_. Delayed work goes through Later, and a life token in
 * each ad object stops callbacks after it is gone.
 */
#include "game/ad/HouseAdNetwork.h"

#include <cmath>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/base/Utility.h"
#include "game/data/ResourceManager.h"
#include "game/text/TextData.h"

namespace Ad {

namespace {

using Mediation::AdError;
using Mediation::BannerSize;

constexpr int kNoFill = 509;
constexpr int kNotReady = 510;

// Replaces the first "{0}" only; text without it comes back unchanged. "Wait {0}" with "5" gives
// "Wait 5".
std::string Fill(std::string text, const std::string& value) {
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// A load that takes a moment and may fail; `life` ends the callbacks with the ad object.
struct Loader {
    bool loading = false;
    bool ready = false;

    // Runs done when the delay is over, with the outcome. A call made while a load is under way is
    // dropped, and its done never runs. The loader is a member of the ad object that owns `life`,
    // so the captured `this` is valid while the token lives.
    template <class Done>
    void Load(HouseAdNetwork* net, const std::shared_ptr<void>& life, Done done) {
        if (loading) return;
        loading = true;
        net->Later(net->Settings().LoadSec, life, [this, net, done] {
            loading = false;
            // Decided when the delay ends, not when the load was asked for: an SDK that became
            // ready in between counts, and so does a changed LoadFails.
            ready = !net->Settings().LoadFails && net->IsInitialized();
            done(ready);
        });
    }
};

class HouseBanner : public Mediation::IBannerAd {
public:
    // The network gets only a weak reference to the state, so the banner alone decides how long it
    // lives.
    HouseBanner(HouseAdNetwork* net, BannerSize size) : net_(net), state_(std::make_shared<HouseAdNetwork::BannerState>()) {
        state_->size = size;
        net->AddBanner(state_);
    }
    ~HouseBanner() override {
        // Dropped first so that RefreshBanners finds the entry expired, erases it and hides the
        // part if no other banner needs it. Members are destroyed only after this body, too late
        // for that.
        state_.reset();
        if (auto* net = net_.get()) net->RefreshBanners();
    }
    void LoadAd() override {
        auto* net = net_.get();
        if (!net) return;
        // A reload keeps the advert on screen until the next one arrives (or fails).
        loader_.ready = false;
        loader_.Load(net, life_, [this](bool ok) {
            state_->loaded = ok;
            if (auto* n = net_.get()) n->RefreshBanners();
        });
    }
    void ShowAd() override { Set(true); }
    void HideAd() override { Set(false); }
    void SetBottomInset(float pixels) override { inset_ = pixels; }

private:
    void Set(bool shown) {
        state_->shown = shown;
        if (auto* net = net_.get()) net->RefreshBanners();
    }
    engine::Ref<HouseAdNetwork> net_;
    std::shared_ptr<HouseAdNetwork::BannerState> state_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    Loader loader_;
    float inset_ = 0.f;
};

class HouseInterstitial : public Mediation::IInterstitialAd {
public:
    explicit HouseInterstitial(HouseAdNetwork* net) : net_(net) {}
    void LoadAd() override {
        auto* net = net_.get();
        // A loaded advert is kept until shown, so loading again does nothing and reports nothing.
        if (!net || loader_.ready) return;
        loader_.Load(net, life_, [this](bool ok) {
            if (!ok && OnAdLoadFailed) OnAdLoadFailed(AdError{kNoFill, "No fill"});
        });
    }
    bool IsAdReady() const override { return loader_.ready && net_; }
    void ShowAd() override {
        auto* net = net_.get();
        if (!net || !loader_.ready || net->CurrentShowing() != HouseAdNetwork::Showing::None) return;
        // Showing uses the advert up; the next one needs a new LoadAd.
        loader_.ready = false;
        // The network stores these events and may outlive this object, so each one checks the
        // token before touching `this`.
        std::weak_ptr<int> life = life_;
        net->BeginFullScreen(HouseAdNetwork::Showing::Interstitial,
                             {[this, life] {
                                  if (!life.expired() && OnAdDisplayed) OnAdDisplayed();
                              },
                              nullptr,
                              [this, life] {
                                  if (!life.expired() && OnAdClosed) OnAdClosed();
                              }});
    }

private:
    engine::Ref<HouseAdNetwork> net_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    Loader loader_;
};

class HouseRewarded : public Mediation::IRewardedAd {
public:
    explicit HouseRewarded(HouseAdNetwork* net) : net_(net) {}
    void LoadAd() override {
        auto* net = net_.get();
        if (!net || loader_.ready) return;
        loader_.Load(net, life_, [this](bool ok) {
            if (ok) {
                if (OnAdLoaded) OnAdLoaded();
            } else if (OnAdLoadFailed) {
                OnAdLoadFailed(AdError{kNoFill, "No fill"});
            }
        });
    }
    bool IsAdReady() const override { return loader_.ready && net_; }
    void ShowAd() override {
        auto* net = net_.get();
        if (!net) return;
        std::weak_ptr<int> life = life_;
        if (!loader_.ready || net->Settings().DisplayFails || net->CurrentShowing() != HouseAdNetwork::Showing::None) {
            // Cleared so that the next LoadAd really loads; with ready still true it would return
            // early.
            loader_.ready = false;
            // Delayed so that the failure handler, which may load again, does not run inside the
            // caller's ShowAd.
            net->Later(0.f, life, [this] {
                if (OnAdDisplayFailed) OnAdDisplayFailed(AdError{kNotReady, "Cannot show the video"});
            });
            return;
        }
        loader_.ready = false;
        net->BeginFullScreen(HouseAdNetwork::Showing::Rewarded,
                             {[this, life] {
                                  if (!life.expired() && OnAdDisplayed) OnAdDisplayed();
                              },
                              [this, life] {
                                  if (!life.expired() && OnAdRewarded) OnAdRewarded();
                              },
                              [this, life] {
                                  if (!life.expired() && OnAdClosed) OnAdClosed();
                              }});
    }

private:
    engine::Ref<HouseAdNetwork> net_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    Loader loader_;
};

}  // namespace

void HouseAdNetwork::Awake() {
    // A copy: later changes reach the network only through SetSettings.
    settings_ = App::ResourceManager::CurrentSettings().Adverts;
    Mediation::SetSdk(this);
}

HouseAdParts* HouseAdNetwork::Parts() {
    if (partsBuilt_ || _Parts.empty()) return parts_.get();
    // Set before building, so a template that fails is not tried again and later calls return
    // null.
    partsBuilt_ = true;
    engine::GameObject* root = engine::Instantiate(_Parts, transform());
    if (!root) return nullptr;
    root->transform()->SetSiblingIndex(0);
    parts_ = root->GetComponent<HouseAdParts>();
    if (HouseAdParts* p = parts_.get()) {
        if (auto* full = p->_Full.get()) full->SetActive(false);
        if (auto* b = p->_Banner.get()) b->SetActive(false);
        if (auto* r = p->_Rectangle.get()) r->SetActive(false);
        if (auto* close = p->_FullClose.get()) close->OnClick([this] { Close(); }, this);
    }
    // Started at once: an advert asked for in this frame shows its labels set.
    if (!engine::World::InBatch()) engine::World::StartTrees({root});
    return parts_.get();
}

void HouseAdNetwork::OnDestroy() {
    // Another network may have registered since; that one must stay.
    if (Mediation::Sdk() == this) Mediation::SetSdk(nullptr);
}

void HouseAdNetwork::Init(const std::string& appKey, const std::vector<Mediation::AdFormat>& formats) {
    if (initializing_ || initialized_) return;
    initializing_ = true;
    Later(settings_.InitSec, {}, [this] {
        // Set before the callbacks run: one that registers another callback gets it run at once
        // instead of adding to a list that is no longer read.
        initialized_ = true;
        auto callbacks = std::move(onInit_);
        onInit_.clear();
        for (auto& cb : callbacks)
            if (cb) cb();
    });
}

void HouseAdNetwork::AddInitializationSuccess(std::function<void()> callback) {
    if (initialized_) {
        if (callback) callback();
        return;
    }
    onInit_.push_back(std::move(callback));
}

void HouseAdNetwork::Later(float sec, std::weak_ptr<void> life, std::function<void()> fn) {
    // An empty weak_ptr also counts as expired, so this records whether a token was given. With {}
    // the call depends on the network alone.
    const bool owned = !life.expired();
    engine::Scheduler::After(
        engine::OwnerToken(this), sec,
        [life, owned, fn = std::move(fn)] {
            if (owned && life.expired()) return;
            fn();
        },
        /*unscaled=*/true);
}

std::unique_ptr<Mediation::IBannerAd> HouseAdNetwork::CreateBanner(const std::string&, Mediation::BannerSize size) {
    return std::make_unique<HouseBanner>(this, size);
}

std::unique_ptr<Mediation::IInterstitialAd> HouseAdNetwork::CreateInterstitial(const std::string&) {
    return std::make_unique<HouseInterstitial>(this);
}

std::unique_ptr<Mediation::IRewardedAd> HouseAdNetwork::CreateRewarded(const std::string&) {
    return std::make_unique<HouseRewarded>(this);
}

// Works out both parts afresh from the live banner states. Banners of one size share a part, which
// is visible while at least one of them is both shown and loaded.
void HouseAdNetwork::RefreshBanners() {
    bool banner = false, rectangle = false;
    for (auto it = banners_.begin(); it != banners_.end();) {
        auto b = it->lock();
        if (!b) {
            it = banners_.erase(it);
            continue;
        }
        if (b->shown && b->loaded) (b->size == BannerSize::Adaptive ? banner : rectangle) = true;
        ++it;
    }
    // Nothing to hide while the screens are not built.
    HouseAdParts* p = banner || rectangle ? Parts() : parts_.get();
    if (!p) return;
    if (auto* go = p->_Banner.get()) go->SetActive(banner);
    if (auto* go = p->_Rectangle.get()) go->SetActive(rectangle);
}

bool HouseAdNetwork::IsBannerVisible() const {
    auto* go = parts_ ? parts_->_Banner.get() : nullptr;
    return go && go->activeSelf();
}

bool HouseAdNetwork::IsRectangleVisible() const {
    auto* go = parts_ ? parts_->_Rectangle.get() : nullptr;
    return go && go->activeSelf();
}

void HouseAdNetwork::BeginFullScreen(Showing kind, FullScreenEvents events) {
    showing_ = kind;
    events_ = std::move(events);
    earned_ = false;
    remaining_ = kind == Showing::Rewarded ? settings_.VideoSec : settings_.InterstitialSec;
    // No real count is -1, so the first UpdateCountLabel is sure to write the label.
    shownCount_ = -1;
    Utility::Log(kind == Showing::Rewarded ? "Advert rewarded video open" : "Advert interstitial open");
    HouseAdParts* p = Parts();
    if (auto* caption = p ? p->_FullCaption.get() : nullptr)
        caption->SetText(App::TextData::Get(kind == Showing::Rewarded ? "Text_HouseAd_Video" : "Text_HouseAd_Ad"));
    ShowFull(true);
    UpdateCountLabel();
    // The network reports the display a frame later, as a phone SDK does.
    auto displayed = events_.displayed;
    Later(0.f, {}, [displayed] {
        if (displayed) displayed();
    });
}

void HouseAdNetwork::Update() {
    // The advert is what the player looks at: it runs on while the game is paused.
    if (showing_ == Showing::None) return;
    if (remaining_ > 0.f) {
        remaining_ -= engine::Time::unscaledDeltaTime();
        // Crossing zero happens once per showing, since the outer test then fails: 0.01 s left
        // less a 0.016 s frame gives -0.006, and the reward is earned in that frame only.
        if (remaining_ <= 0.f && showing_ == Showing::Rewarded) {
            earned_ = true;
            if (!settings_.RewardAfterClose && events_.rewarded) events_.rewarded();
        }
    }
    UpdateCountLabel();
}

bool HouseAdNetwork::CanClose() const {
    // The rewarded video may be left early (without its reward); the interstitial after its count-down.
    return showing_ == Showing::Rewarded || (showing_ == Showing::Interstitial && remaining_ <= 0.f);
}

void HouseAdNetwork::Close() {
    if (!CanClose()) return;
    const bool reward = showing_ == Showing::Rewarded && earned_ && settings_.RewardAfterClose;
    if (showing_ == Showing::Rewarded) Utility::Log(earned_ ? "Advert rewarded video closed, reward earned" : "Advert rewarded video closed early");
    else Utility::Log("Advert interstitial closed");
    // The state is cleared before the closed event, whose handler may start another advert: ShowAd
    // refuses while showing_ is set, and a reset afterwards would wipe the new one.
    FullScreenEvents events = std::move(events_);
    events_ = {};
    showing_ = Showing::None;
    remaining_ = 0.f;
    ShowFull(false);
    if (events.closed) events.closed();
    // Comes after the closed event, so listeners must accept either order; IS::AdVideo does so
    // with its two flags.
    if (reward && events.rewarded) Later(0.f, {}, events.rewarded);
}

void HouseAdNetwork::ShowFull(bool show) {
    HouseAdParts* p = show ? Parts() : parts_.get();
    if (auto* full = p ? p->_Full.get() : nullptr) full->SetActive(show);
}

void HouseAdNetwork::UpdateCountLabel() {
    // Rounded up, so 4.2 s left shows 5 and 0 appears only when the time is over.
    const int count = static_cast<int>(std::ceil(RemainingSec()));
    if (count == shownCount_) return;
    shownCount_ = count;
    HouseAdParts* p = parts_.get();
    // Updating this only on a new count is enough: an interstitial becomes closable exactly when
    // the count reaches 0.
    if (auto* close = p ? p->_FullClose.get() : nullptr) close->gameObject()->SetActive(CanClose());
    auto* label = p ? p->_FullCount.get() : nullptr;
    if (!label) return;
    if (showing_ == Showing::Rewarded)
        label->SetText(count > 0 ? Fill(App::TextData::Get("Text_HouseAd_RewardIn"), std::to_string(count))
                                 : App::TextData::Get("Text_HouseAd_Rewarded"));
    else
        label->SetText(count > 0 ? Fill(App::TextData::Get("Text_HouseAd_CloseIn"), std::to_string(count)) : "");
}

}  // namespace Ad
