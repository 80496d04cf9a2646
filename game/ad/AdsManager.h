#pragma once
#include "engine/rx/Observable.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/base/Singleton.h"

namespace Ad {

// Tracks the advertising SDK's start-up and the network state.
class AdsManager : public Core::Singleton<AdsManager> {
public:
    engine::ReactiveProperty<bool> IsInitializedSDK{false};
    bool IsNetworkUnreachable = false;

    void InitializedSDK() { IsInitializedSDK.SetValue(true); }
    // The first true of IsInitializedSDK (at once if already true), then completes.
    engine::Observable<bool> OnIsInitializedSDK() const {
        return IsInitializedSDK.AsObservable().First([](const bool& v) { return v; });
    }

    void Start() override;
};

}  // namespace Ad
