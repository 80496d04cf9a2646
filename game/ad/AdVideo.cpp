/*
 * Front doors for full-screen adverts: game code calls the static methods, which forward to the
 * registered back-end or, without one, run the callback at once. Back-ends can report through
 * OpenAd, CloseAd and Complete, which drive the music, the showing stream and the reward.
 */
#include "game/ad/AdVideo.h"

#include "game/base/Utility.h"

namespace Ad {

void AdInterstitial::Show(std::function<void()> callback) {
    AdInterstitial* ad = Instance();
    if (!ad) {
        if (callback) callback();
        return;
    }
    // Sent before ShowAd, because a back-end with nothing to show sends false from inside it; the
    // reverse order would leave the stream at true.
    ad->StreamShowing.OnNext(true);
    ad->ShowAd(std::move(callback));
}

engine::Observable<bool> AdInterstitial::OnStreamShowing() {
    AdInterstitial* ad = Instance();
    return ad ? ad->StreamShowing.AsObservable() : engine::Observable<bool>();
}

void AdInterstitial::OpenAd() { AdMusic::Pause(true); }

void AdInterstitial::CloseAd() {
    AdMusic::Pause(false);
    StreamShowing.OnNext(false);
}

void AdVideo::Show(std::function<void()> callback) {
    AdVideo* ad = Instance();
    if (!ad) {
        if (callback) callback();
        return;
    }
    ad->CompleteCallback = std::move(callback);
    ad->StreamShowing.OnNext(true);
    ad->ShowAd();
}

const engine::IReadOnlyReactiveProperty<bool>* AdVideo::OnStream() {
    AdVideo* ad = Instance();
    return ad ? &ad->StreamLoad : nullptr;
}

engine::Observable<bool> AdVideo::OnStreamShowing() {
    AdVideo* ad = Instance();
    return ad ? ad->StreamShowing.AsObservable() : engine::Observable<bool>();
}

bool AdVideo::IsWatchingVideo() {
    AdVideo* ad = Instance();
    return ad && ad->_IsWatchingVideo;
}

void AdVideo::OpenAd() {
    AdMusic::Pause(true);
    StreamShowing.OnNext(true);
    _IsWatchingVideo = true;
}

void AdVideo::CloseAd() {
    AdMusic::Pause(false);
    StreamShowing.OnNext(false);
    _IsWatchingVideo = false;
}

void AdVideo::Complete() {
    // Emptied before the call, so a callback that shows another video can store its own.
    auto cb = std::move(CompleteCallback);
    CompleteCallback = nullptr;
    if (!cb) return;
    Utility::Log("Advert reward granted");
    cb();
}

}  // namespace Ad
