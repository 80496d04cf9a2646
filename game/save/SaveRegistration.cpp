#include "game/save/SaveRegistration.h"

#include "engine/assets/Registry.h"
#include "game/save/SaveManagerComponent.h"

namespace App {

void RegisterSaveComponents() {
    using engine::Registry;
    // Once per process: loaded templates keep pointers to the registered descriptions.
    static bool done = false;
    if (done) return;
    done = true;

    Registry::Register<SaveManagerComponent>("SaveManager");
}

}  // namespace App
