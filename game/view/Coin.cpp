/*
 * Binds the text label to the game controller's coin stream at Start.
 */
#include "game/view/Coin.h"

#include "game/flow/GameController.h"
#include "game/view/NumberLabel.h"

namespace App::View {

void Coin::Start() {
    if (auto* gc = GameController::Instance()) BindNumber(this, _Text, gc->StreamCoin());
}

}  // namespace App::View
