#pragma once
#include <vector>

#include "engine/assets/Refs.h"
#include "engine/core/Component.h"

namespace App::Scenario {

// The picture behind the black panel of the "ScenarioEvent" scene: on its first frame the image
// on its object shows the sprite of the scenario being played (entry EventNo - 1), so each
// sector's story is told over its own sky. Outside the list the authored sprite stays.
class ScenarioBackdrop : public engine::Component {
public:
    std::vector<engine::SpriteRef> _Sprites;  // by scenario number - 1

    void Start() override;
};

}  // namespace App::Scenario
