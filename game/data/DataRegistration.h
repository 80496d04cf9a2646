#pragma once

namespace App {

// The data asset types of the tables under assets/data (weapons, shells, orbits, specials, the
// craft, the game's tuning, the level design and the application settings), their records and
// the resource manager (idempotent).
void RegisterDataComponents();

}  // namespace App
