#include "game/base/BaseRegistration.h"

#include "engine/assets/Registry.h"
#include "game/base/DontDestroy.h"
#include "game/base/FadeManager.h"
#include "game/base/Resolution.h"

namespace App {

void RegisterBaseComponents() {
    using engine::Registry;
    // Once per process: loaded templates keep pointers to the registered descriptions.
    static bool done = false;
    if (done) return;
    done = true;

    Registry::Register<Utility::DontDestroy>("DontDestroy");
    Registry::Register<Util::Resolution>("Resolution");
    Registry::Register<Core::FadeManager>("FadeManager").Field("IsTransition", &Core::FadeManager::IsTransition);
}

}  // namespace App
