#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace App::View {

// An image shown only while the special gauge is full.
class WeaponGaugeFull : public engine::Component {
public:
    void Start() override;
    engine::Ref<engine::Image> _Image;
};

}  // namespace App::View
