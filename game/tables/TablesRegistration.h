#pragma once

namespace App {

// Registers the weapon tables component (idempotent).
void RegisterTablesComponents();

}  // namespace App
