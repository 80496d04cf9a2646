#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace App::View {

// The special button: enabled while the special gauge is full; a click publishes
// GameEvent::SpecialAttack (clicks within 0.1 s of a passed one are dropped).
class WeaponButton : public engine::Component {
public:
    static constexpr double ThrottleSec = 0.1;

    void Start() override;

    engine::Ref<engine::Button> _Button;

    bool IsAct() const { return isAct; }

private:
    void SetInteractable(bool v);
    bool isAct = false;
};

}  // namespace App::View
