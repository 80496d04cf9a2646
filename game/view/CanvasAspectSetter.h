#pragma once
#include "engine/core/Component.h"

namespace App::View {

// On a tall screen, makes the canvas scaler match the width; then removes itself.
class CanvasAspectSetter : public engine::Component {
public:
    void Awake() override;
};

}  // namespace App::View
