#pragma once
#include "engine/core/Component.h"

namespace App {

// Hides the sprite on its own object from the second round on.
class Enemy0080 : public engine::Component {
public:
    void Start() override;
};

}  // namespace App
