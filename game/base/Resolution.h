#pragma once
#include "engine/core/Component.h"

namespace Util {

// Records the screen size at start and asks the frame loop for 60 frames per second (vertical
// sync stays on: the loop holds the rate on faster displays and without sync).
class Resolution : public engine::Component {
public:
    static constexpr int FrateRate = 60;
    static constexpr float ScreenW = 1080.f;
    static constexpr float ScreenH = 1920.f;
    static inline int DefaultWidth = 0;
    static inline int DefaultHeight = 0;

    void Awake() override;
    bool IsBehaviour() const override { return false; }
};

}  // namespace Util
