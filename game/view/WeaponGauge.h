#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace App::View {

// The special gauge as an image's fill amount.
class WeaponGauge : public engine::Component {
public:
    void Start() override;
    engine::Ref<engine::Image> _Image;
};

}  // namespace App::View
