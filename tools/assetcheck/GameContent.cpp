/*
 * Hands the registration over to the game's own type registry.
 */
#include "tools/assetcheck/GameContent.h"

#include "game/GameRegistry.h"

namespace assetcheck {

void RegisterGameContent() {
    App::RegisterGameTypes();
}

}  // namespace assetcheck
