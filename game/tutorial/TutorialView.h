#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Camera;
}

namespace App::Tutorial {

// Draws what the tutorial's camera sees (the dimmer with its holes, the effects) inside the
// tutorial canvas, so it covers every screen and the panel of texts still draws above it.
class TutorialView : public engine::Graphic {
public:
    engine::Ref<engine::Camera> _Camera;

    void Populate(engine::UIDrawContext& ctx) override;
    bool Raycast(engine::Vec2) const override { return false; }
};

}  // namespace App::Tutorial
