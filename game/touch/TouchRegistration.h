#pragma once

namespace App {

// Registers the touch gestures for templates (idempotent).
void RegisterTouchComponents();

}  // namespace App
