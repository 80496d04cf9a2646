#pragma once

namespace App {

// Registers the text table, fonts and text setters (idempotent).
void RegisterTextComponents();

}  // namespace App
