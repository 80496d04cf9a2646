#include "tools/assetcheck/GameContent.h"

namespace assetcheck {

void RegisterGameContent() {
    // The game's registration function (types and cross-checks such as dangling weapon keys)
    // is called from here once it exists.
}

}  // namespace assetcheck
