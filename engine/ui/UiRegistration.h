#pragma once

namespace engine {

// Registers the UI components and their template fields (called by RegisterEngineComponents).
void RegisterUiComponents();

}  // namespace engine
