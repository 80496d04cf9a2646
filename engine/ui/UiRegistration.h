#pragma once

namespace engine {

// Registers the UI components and their template fields (called at engine start-up).
void RegisterUiComponents();

}  // namespace engine
