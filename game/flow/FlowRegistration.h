#pragma once

namespace App {

// Registers the play-flow components and data types (stage manager, sequencer, count-down, UI
// manager, id source, outer screen setter, scenario balloon, level design) for templates.
void RegisterFlowComponents();

}  // namespace App
