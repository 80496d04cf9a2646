/*
 * Boots the game from a single object. Awake makes the object independent of its scene; Start then
 * announces setup, starts analytics and attribution, and finally removes the object and loads the
 * next scene. Other code can wait on OnSetupObservable whether it subscribes before or after that
 * moment.
 */
#include "game/boot/Init.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "game/data/ResourceManager.h"
#include "game/services/Attribution.h"
#include "game/services/GAUtility.h"

namespace Scene {

engine::ReactiveProperty<bool>& Init::IsSetup() {
    static engine::ReactiveProperty<bool> setup(false);
    return setup;
}

engine::Observable<bool> Init::OnSetupObservable() {
    // The filter skips the initial false, so an early subscriber waits for the first true.
    return IsSetup().AsObservable().First([](const bool& v) { return v; });
}

void Init::Awake() {
    engine::Input::SetMultiTouchEnabled(false);  // one touch point reaches the game
    gameObject()->transform()->SetParent(nullptr, true);
    engine::DontDestroyOnLoad(gameObject());
}

void Init::Start() {
    IsSetup().SetValue(true);
    Utility::GAUtility::Initialize();
    const App::DataAppSettings settings = App::ResourceManager::CurrentSettings();
    // Set before Connect below, so the offline setting is already in force when attribution
    // starts.
    if (settings.Offline) engine::Platform::SetInternetReachability(engine::NetworkReachability::NotReachable);
    const std::string apiKey = settings.AttributionApiKey_Android;
    Utility::Attribution::GetInstance(apiKey).Connect();
    // The object was kept across scene loads in Awake, so loading the next scene would not remove
    // it.
    engine::Destroy(gameObject());
    engine::SceneManager::LoadScene(NextScene, engine::LoadSceneMode::Single);
}

}  // namespace Scene
