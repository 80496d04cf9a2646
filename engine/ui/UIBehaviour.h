#pragma once
#include "engine/core/Component.h"

namespace engine {

// Base of the components the canvas walks (graphics, canvases, groups, masks). Each carries its
// kind in the component's kind tag, so a walk tells what a component is without a cast, which
// keeps drawing and raycasting cheap.
class UIBehaviour : public Component {
public:
    enum Kind : unsigned { kGraphic = 1, kCanvas = 2, kCanvasGroup = 4, kRectMask = 8 };
    unsigned uiKind() const { return kindTag() & kKindBits; }
    // The UI behaviour a component is, read from its tag; null for any other component.
    static UIBehaviour* Of(Component* c) { return (c->kindTag() & kUiTag) ? static_cast<UIBehaviour*>(c) : nullptr; }

protected:
    explicit UIBehaviour(unsigned kind) { SetKindTag(kUiTag | kind); }

private:
    static constexpr unsigned kUiTag = 0x100, kKindBits = 0xFF;
};

}  // namespace engine
