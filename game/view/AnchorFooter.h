#pragma once
#include "engine/core/Component.h"

namespace App::View {

// Places its element above the bottom edge (banner and navigation bar room).
class AnchorFooter : public engine::Component {
public:
    void Awake() override;
    float OffsetY = 250.f;
};

}  // namespace App::View
