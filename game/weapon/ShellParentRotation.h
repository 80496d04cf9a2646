#pragma once
#include "engine/core/Component.h"

namespace App {

// Marker: a beam shell carrying it turns the shell object itself instead of its picture.
class ShellParentRotation : public engine::Component {
public:
    bool IsBehaviour() const override { return false; }
};

}  // namespace App
