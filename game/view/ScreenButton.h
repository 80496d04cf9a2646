#pragma once
#include <string>

#include "engine/core/Component.h"

namespace App::View {

// Opens the screen named `_NameUI` through the UI manager when its button is clicked (not while a
// screen fades). A button whose screen is not in the scene is disabled. While the tutorial runs it
// opens `_NameUITutorial` instead, when one is set (the tutorial's shorter way through the screens).
class ScreenButton : public engine::Component {
public:
    void Start() override;
    std::string _NameUI;
    std::string _NameUITutorial;
};

}  // namespace App::View
