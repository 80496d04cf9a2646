#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}  // namespace engine

namespace App::View {

// Red flash when the player is hit.
class DamageScreen : public engine::Component {
public:
    void Start() override;
    engine::Ref<engine::Animator> _Animator;
};

}  // namespace App::View
