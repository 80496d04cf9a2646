#pragma once

namespace App {

// The upgrade, equipment, weapon details and gacha screens and their parts.
void RegisterEconomyComponents();

}  // namespace App
