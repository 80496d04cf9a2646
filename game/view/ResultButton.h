#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace App::View {

// Pops a button in (scale 0.01 -> 1, out-back) whenever it is shown.
class ResultButton : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    float _Delay = 0.f;
    float _Sec = 0.3f;

private:
    engine::TweenHandle tween_;
};

}  // namespace App::View
