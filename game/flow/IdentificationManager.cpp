/*
 * Restarts the id counter at zero when the game controller publishes Init; without a controller
 * the count simply runs on.
 */
#include "game/flow/IdentificationManager.h"

#include "game/flow/GameController.h"

namespace App {

void IdentificationManager::Start() {
    auto* gc = GameController::Instance();
    if (!gc) return;
    engine::Observable<GameStatus> status = gc->StreamStatus();
    status.Where([](GameStatus s) { return s == GameStatus::Init; })
        .Subscribe([this](const GameStatus&) { Id = 0; })
        .AddTo(this);
}

}  // namespace App
