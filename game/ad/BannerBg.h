#pragma once
#include "engine/core/Component.h"

namespace Ad {

// The strip behind the banner: 50 density-pixels high, at the bottom of the screen.
class BannerBg : public engine::Component {
public:
    static constexpr float Height = 50.f;
    void Awake() override;
    bool IsBehaviour() const override { return false; }
};

}  // namespace Ad
