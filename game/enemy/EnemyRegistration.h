#pragma once

namespace App {

// Registers the enemy, action, pool and effect types for templates and data assets (idempotent).
void RegisterEnemyComponents();

}  // namespace App
