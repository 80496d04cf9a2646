#pragma once
#include <string>

#include "engine/core/Component.h"

namespace App::View {

// Opens the screen named `_NameUI` through the UI manager when its button is clicked (not while a
// screen fades). A button whose screen is not in the scene is disabled.
class ScreenButton : public engine::Component {
public:
    void Start() override;
    std::string _NameUI;
};

}  // namespace App::View
