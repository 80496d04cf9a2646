#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace App::View {

// The seconds a hit on the craft costs, floating away from the timer: on each hit the label under
// the timer shows "-3.00" (the player's PenaltySec), drifts down by `_Drift` over `_Sec` and fades
// out over the second half. A new hit restarts it.
class PenaltyFloat : public engine::Component {
public:
    float _Sec = 1.1f;
    engine::Vec2 _Drift{0.f, -110.f};

    void Start() override;
    void OnDisable() override;
    // "-3.00" for 3 s.
    static std::string Format(float penaltySec);

private:
    void Float(float penaltySec);
    engine::Vec2 start_{};
    engine::TweenHandle tween_;
};

}  // namespace App::View
