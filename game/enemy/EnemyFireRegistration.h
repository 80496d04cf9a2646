#pragma once

namespace App {

// Registers the enemy shells and the check of enemy fire (idempotent). The shooters and action
// events register with the actions.
void RegisterEnemyFireComponents();

}  // namespace App
