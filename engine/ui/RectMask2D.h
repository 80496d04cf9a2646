#pragma once
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Clips the graphics below it (not itself) to its rectangle, for drawing and for pointer hits.
class RectMask2D : public UIBehaviour {
public:
    RectMask2D() : UIBehaviour(kRectMask) {}
    RectTransform* rectTransform() const;
    bool IsBehaviour() const override { return true; }
};

}  // namespace engine
