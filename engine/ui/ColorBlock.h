#pragma once
#include "engine/core/Math.h"

namespace engine {

// Tints of a selectable's target graphic per state.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;
    static ColorBlock Default() { return {}; }
};

}  // namespace engine
