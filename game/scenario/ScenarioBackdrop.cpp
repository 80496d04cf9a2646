/*
 * Gives the image on this object the picture of the scenario number that is set when the component
 * starts.
 */
#include "game/scenario/ScenarioBackdrop.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "game/scenario/ScenarioEvent.h"

namespace App::Scenario {

void ScenarioBackdrop::Start() {
    const int no = ScenarioEvent::EventNo;
    if (no < 1 || no > static_cast<int>(_Sprites.size())) return;
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    // An entry without a sprite leaves the authored picture.
    if (auto sprite = _Sprites[static_cast<std::size_t>(no - 1)].get()) image->SetSprite(std::move(sprite));
}

}  // namespace App::Scenario
