#pragma once

namespace App {

// Registers the player's component and data types for templates (idempotent).
void RegisterPlayerComponents();

}  // namespace App
