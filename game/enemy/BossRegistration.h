#pragma once

namespace App {

// Registers the boss components and the boss parts (idempotent).
void RegisterBossComponents();

}  // namespace App
