/*
 * Detaches its object from any parent first, then marks it to outlive scenes.
 */
#include "game/base/DontDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Utility {

void DontDestroy::Awake() {
    gameObject()->transform()->SetParent(nullptr, true);
    engine::DontDestroyOnLoad(gameObject());
}

}  // namespace Utility
