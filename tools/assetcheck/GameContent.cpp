#include "tools/assetcheck/GameContent.h"

#include "game/GameRegistry.h"

namespace assetcheck {

void RegisterGameContent() {
    // The game's types; cross-checks such as dangling weapon keys join here.
    App::RegisterGameTypes();
}

}  // namespace assetcheck
