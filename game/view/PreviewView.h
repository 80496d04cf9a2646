#pragma once
#include "engine/ui/Graphic.h"

namespace App::View {

// A window in a screen that shows the weapon preview: it fills its rectangle with the preview
// camera's background and draws what that camera sees on top, in the screen's own drawing order
// (so screens above it cover it and screens below never show through).
class PreviewView : public engine::Graphic {
public:
    void Populate(engine::UIDrawContext& ctx) override;
    bool Raycast(engine::Vec2) const override { return false; }
};

}  // namespace App::View
