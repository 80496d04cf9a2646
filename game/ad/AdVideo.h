#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/rx/Observable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

namespace Ad {

// Music pause and resume around full-screen adverts (the sound layer installs it).
struct AdMusic {
    static inline std::function<void(bool paused)> SetPaused;
    static void Pause(bool paused) {
        if (SetPaused) SetPaused(paused);
    }
};

// The full-screen interstitial. Show always ends by running the callback.
class AdInterstitial : public engine::Component {
public:
    static AdInterstitial* Instance() { return s_Instance.get(); }
    static void SetFacadeInstance(AdInterstitial* ad) { s_Instance = ad; }

    // With a back-end: true on StreamShowing, then ShowAd(callback). Without one: the callback at once.
    static void Show(std::function<void()> callback);
    // The instance's showing stream; an empty stream without one.
    static engine::Observable<bool> OnStreamShowing();

    engine::Subject<bool> StreamShowing;

    virtual void ShowAd(std::function<void()> callback) {
        if (callback) callback();
    }
    void OpenAd();
    void CloseAd();

private:
    static inline engine::Ref<AdInterstitial> s_Instance;
};

// The rewarded video. Without a back-end Show grants the reward at once.
class AdVideo : public engine::Component {
public:
    static AdVideo* Instance() { return s_Instance.get(); }
    static void SetFacadeInstance(AdVideo* ad) { s_Instance = ad; }

    // With a back-end: keep `callback` as CompleteCallback, true on StreamShowing, ShowAd().
    // Without one: the callback at once.
    static void Show(std::function<void()> callback);
    // The instance's load state (true while a video is ready), or null.
    static const engine::IReadOnlyReactiveProperty<bool>* OnStream();
    static engine::Observable<bool> OnStreamShowing();
    static bool IsWatchingVideo();

    engine::ReactiveProperty<bool> StreamLoad{false};
    engine::Subject<bool> StreamShowing;
    bool _IsWatchingVideo = false;
    std::function<void()> CompleteCallback;

    virtual void ShowAd() {}
    // Back-end hooks.
    void OpenAd();
    void CloseAd();
    // Runs CompleteCallback once and clears it.
    void Complete();

private:
    static inline engine::Ref<AdVideo> s_Instance;
};

}  // namespace Ad
