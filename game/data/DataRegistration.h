#pragma once

namespace App {

// Registers the authored data assets, their records and the resource manager (idempotent).
void RegisterDataComponents();

}  // namespace App
