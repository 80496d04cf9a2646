#pragma once

namespace App {

// Registers the play-flow components (stage manager, count-down, id source, outer screen setter)
// for templates.
void RegisterFlowComponents();

}  // namespace App
