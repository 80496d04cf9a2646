#pragma once

namespace App {

// Registers the screen and popup framework (popups, buttons, headers, text fitting, UI animators)
// and the UI manager for templates.
void RegisterUiComponents();

}  // namespace App
