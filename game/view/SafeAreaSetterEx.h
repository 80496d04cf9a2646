#pragma once
#include "engine/core/Component.h"

namespace App::View {

// On a tall screen, adds a SafeAreaSetter to every "ButtonClose" below it that is not inside a
// common popup; then removes itself.
class SafeAreaSetterEx : public engine::Component {
public:
    void Awake() override;
};

}  // namespace App::View
