#include "game/tables/TablesRegistration.h"

#include "engine/assets/Registry.h"
#include "game/tables/WeaponManagerComponent.h"

namespace App {

void RegisterTablesComponents() {
    using engine::Registry;
    // Once per process: loaded templates keep pointers to the registered descriptions.
    static bool done = false;
    if (done) return;
    done = true;

    Registry::Register<WeaponManagerComponent>("WeaponManager");
}

}  // namespace App
