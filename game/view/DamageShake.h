#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace App::View {

// Shakes its element when the player is hit.
class DamageShake : public engine::Component {
public:
    void Start() override;

    engine::Vec2 _Amout{};
    float _Sec = 0.3f;
    int _Loop = 1;

private:
    engine::Vec2 position_{};
};

}  // namespace App::View
