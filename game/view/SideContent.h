#pragma once
#include <optional>
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace App::View {

// Slides its element in from the right whenever it is shown.
class SideContent : public engine::Component {
public:
    static constexpr float MoveDistance = 500.f;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    float _Sec = 0.5f;
    float _Delay = 0.1f;
    std::optional<engine::Vec2> _DefaultPos;

private:
    void Animate();
    engine::TweenHandle tween_;
};

}  // namespace App::View
