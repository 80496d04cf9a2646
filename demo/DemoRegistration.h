#pragma once

namespace demo {

// The demo scenes: "Showcase" (every UI widget), "BackgroundTour" (the background's looks) and the "ScreensDemo" component the sample scenes
// assets/scenes/ScreensDemo*.json use to play the screen cycle by themselves.
void RegisterDemo();

}  // namespace demo
