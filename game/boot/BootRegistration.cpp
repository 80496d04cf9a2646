#include "game/boot/BootRegistration.h"

#include "engine/assets/Registry.h"
#include "game/boot/Init.h"
#include "game/boot/Splash.h"

namespace App {

void RegisterBootComponents() {
    using engine::Registry;
    // Once per process: loaded templates keep pointers to the registered descriptions.
    static bool done = false;
    if (done) return;
    done = true;

    Registry::Register<Scene::Init>("Init");
    Registry::Register<Utility::Splash>("Splash")
        .Field("_FadeSec", &Utility::Splash::_FadeSec)
        .Field("_Splash", &Utility::Splash::_Splash)
        .Field("_Background", &Utility::Splash::_Background);
}

}  // namespace App
