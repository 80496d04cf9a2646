#pragma once

namespace App {

// Registers the player's, weapons', shells' and gestures' component types for templates
// (idempotent).
void RegisterPlayerComponents();

}  // namespace App
