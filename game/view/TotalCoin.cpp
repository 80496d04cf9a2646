/*
 * Keeps a text label showing the total coins streamed by the game controller.
 */
#include "game/view/TotalCoin.h"

#include "game/flow/GameController.h"
#include "game/view/NumberLabel.h"

namespace App::View {

void TotalCoin::Start() {
    if (auto* gc = GameController::Instance()) BindNumber(this, _Text, gc->StreamTotalCoin());
}

}  // namespace App::View
