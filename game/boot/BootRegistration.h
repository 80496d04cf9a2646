#pragma once

namespace App {

// Registers the start-up components (Init, Splash) for scenes (idempotent).
void RegisterBootComponents();

}  // namespace App
