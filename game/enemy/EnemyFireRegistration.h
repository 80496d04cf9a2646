#pragma once

namespace App {

// Registers the shooters, enemy shells, action events and enemy look components (idempotent).
void RegisterEnemyFireComponents();

}  // namespace App
