#pragma once

namespace App {

// Registers the tutorial's components for templates.
void RegisterTutorialComponents();

}  // namespace App
