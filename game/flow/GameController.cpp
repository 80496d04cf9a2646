#include "game/flow/GameController.h"

#include "engine/core/World.h"

namespace App {

GameController* GameController::Instance() { return engine::FindObjectOfType<GameController>(); }

}  // namespace App
