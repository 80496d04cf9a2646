#pragma once
#include "engine/core/Component.h"

namespace App::View {

// On a tall screen, keeps its element out of the status bar and home indicator; then removes itself.
class SafeAreaSetter : public engine::Component {
public:
    void Awake() override;
    bool _IsScaling = false;
    // Applies the adjustment at once (also used by SafeAreaSetterEx).
    void Apply();
};

}  // namespace App::View
