#pragma once

namespace demo {

// Registers the scene "Showcase": every UI widget on one screen (for looking at and for tests).
void RegisterShowcaseScene();

}  // namespace demo
