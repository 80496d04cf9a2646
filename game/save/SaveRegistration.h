#pragma once

namespace App {

// Registers the save manager component (idempotent).
void RegisterSaveComponents();

}  // namespace App
