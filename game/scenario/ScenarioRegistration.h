#pragma once

namespace App {

// Registers the event sequencer and the scenario players for templates.
void RegisterScenarioComponents();

}  // namespace App
