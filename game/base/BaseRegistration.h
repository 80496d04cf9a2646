#pragma once

namespace App {

// Registers the shared components (persistence, screen set-up, the fader) for scenes (idempotent).
void RegisterBaseComponents();

}  // namespace App
