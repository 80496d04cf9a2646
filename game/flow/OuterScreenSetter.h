#pragma once
#include "game/base/ActionBase.h"

namespace App {

// Re-measures the play area of the off-screen tests whenever the float value on its object
// (the camera zoom's size) changes.
class OuterScreenSetter : public Utility::ActionBase {
public:
    void Start() override;
};

}  // namespace App
