#pragma once

namespace App {

// Registers the game's component, data and record types with the asset registry (idempotent).
void RegisterGameTypes();
// Everything the scenes "Boot" and "Game" need before they are loaded (the types above).
void RegisterGameScenes();

}  // namespace App
