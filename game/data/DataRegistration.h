#pragma once

namespace App {

// The data asset types of the tables under assets/data (weapons, shells, orbits, specials, the
// craft, the game's tuning, the level design and the application settings) and their records.
// Safe to call more than once.
void RegisterDataTypes();

}  // namespace App
