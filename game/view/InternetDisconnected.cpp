/*
 * Polls the connection and acts only when it changes, with the flag on AdsManager serving as the
 * memory of the last known state.
 */
#include "game/view/InternetDisconnected.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "game/ad/AdsManager.h"

namespace Utility {

bool InternetDisconnected::IsOffline() {
    return engine::Platform::internetReachability() == engine::NetworkReachability::NotReachable;
}

void InternetDisconnected::Start() {
    _Time = engine::Time::unscaledTime();
    if (auto* root = _Root.get()) root->SetActive(false);
}

void InternetDisconnected::Update() {
    // Scaled time stands still during the freeze, so only the unscaled clock can notice the
    // connection coming back.
    const double now = engine::Time::unscaledTime();
    if (now - _Time < CheckInterval) return;
    _Time = now;
    auto* ads = Ad::AdsManager::Instance();
    if (!ads) return;
    const bool offline = IsOffline();
    if (offline && !ads->IsNetworkUnreachable) {
        ads->IsNetworkUnreachable = true;
        // Saved only on the step from online to offline; saving on later checks would store 0 and
        // leave play frozen.
        _TimeScale = engine::Time::timeScale();
        engine::Time::SetTimeScale(0.f);
        if (auto* root = _Root.get()) root->SetActive(true);
    } else if (!offline && ads->IsNetworkUnreachable) {
        ads->IsNetworkUnreachable = false;
        engine::Time::SetTimeScale(_TimeScale);
        if (auto* root = _Root.get()) root->SetActive(false);
    }
}

}  // namespace Utility
