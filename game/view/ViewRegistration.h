#pragma once

namespace App {

// Registers the screen, popup and HUD components (and the UI widgets they are built from) for
// templates and scenes. Idempotent.
void RegisterViewComponents();

}  // namespace App
