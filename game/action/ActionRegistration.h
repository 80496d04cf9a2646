#pragma once

namespace App {

// Registers the enemy actions (movements, director, orders, generators) and their records for
// templates (idempotent).
void RegisterActionComponents();

}  // namespace App
