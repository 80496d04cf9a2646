/*
 * Connects the mediation SDK to the game's start-up. Awake first registers the callback that marks
 * AdsManager as ready, then waits for the setup signal before calling Init; pause changes go
 * straight on to the SDK.
 */
#include "game/ad/AdIronSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/ad/AdsManager.h"
#include "game/ad/MediationSdk.h"
#include "game/boot/Init.h"
#include "game/data/ResourceManager.h"

namespace Ad {

void AdIronSource::Awake() {
    if (s_Instance && s_Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    s_Instance = this;
    if (!transform()->parent()) engine::DontDestroyOnLoad(gameObject());
    auto* sdk = Mediation::Sdk();
    if (!sdk) return;
    sdk->AddInitializationSuccess([] {
        if (auto* ads = AdsManager::Instance()) ads->InitializedSDK();
    });
    Scene::Init::OnSetupObservable()
        .Subscribe([](const bool&) {
            auto* network = Mediation::Sdk();
            if (!network) return;
            // Read when the signal arrives, not in Awake. With adverts disabled Init is not called
            // from here, so nothing here makes the SDK ready.
            const auto settings = App::ResourceManager::CurrentSettings();
            if (!settings.Adverts.Enabled) return;
            network->Init(settings.IronSource.Id_Android, {Mediation::AdFormat::Banner, Mediation::AdFormat::Interstitial,
                                                       Mediation::AdFormat::RewardedVideo});
        })
        .AddTo(this);
}

void AdIronSource::OnApplicationPause(bool paused) {
    if (auto* sdk = Mediation::Sdk()) sdk->OnApplicationPause(paused);
}

}  // namespace Ad
