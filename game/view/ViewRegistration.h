#pragma once

namespace App {

// Registers the screen and HUD components for
// templates and scenes. Idempotent.
void RegisterViewComponents();

}  // namespace App
