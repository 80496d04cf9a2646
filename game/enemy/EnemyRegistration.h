#pragma once

namespace App {

// Registers the enemy groups, directors, diamonds, enemy shells and bosses for templates, and the
// check of the enemy templates (idempotent).
void RegisterEnemyComponents();

}  // namespace App
