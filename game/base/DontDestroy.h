#pragma once
#include "engine/core/Component.h"

namespace Utility {

// Moves its object to the root and keeps it across scene loads.
class DontDestroy : public engine::Component {
public:
    void Awake() override;
    bool IsBehaviour() const override { return false; }
};

}  // namespace Utility
