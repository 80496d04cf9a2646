#pragma once
#include "engine/core/Component.h"

namespace engine {

// Base of the components the canvas walks (graphics, canvases, groups, masks): one cast per
// component tells what it is, which keeps drawing and raycasting cheap.
class UIBehaviour : public Component {
public:
    enum Kind : unsigned { kGraphic = 1, kCanvas = 2, kCanvasGroup = 4, kRectMask = 8 };
    virtual unsigned uiKind() const = 0;
};

}  // namespace engine
