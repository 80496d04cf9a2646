#pragma once

namespace App {

// Registers the pools and effects for templates (idempotent).
void RegisterPoolComponents();

}  // namespace App
