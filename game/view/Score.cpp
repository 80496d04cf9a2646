/*
 * Ties the label to the score stream at Start, if a controller exists.
 */
#include "game/view/Score.h"

#include "game/flow/GameController.h"
#include "game/view/NumberLabel.h"

namespace App::View {

void Score::Start() {
    if (auto* gc = GameController::Instance()) BindNumber(this, _Text, gc->StreamScore());
}

}  // namespace App::View
