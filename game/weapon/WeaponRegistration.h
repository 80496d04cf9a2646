#pragma once

namespace App {

// Registers the weapons, shells and their actions for templates, and the checks of the weapon
// tables' templates (idempotent).
void RegisterWeaponComponents();

}  // namespace App
