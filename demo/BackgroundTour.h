#pragma once

namespace demo {

// Registers the scene "BackgroundTour": the game's background alone, stepping through its looks
// every 120 frames (stage 1, stage 4, stage 2, a boss on stage 2, stage 7), for pictures
// (scripts/background_shots takes one of each).
void RegisterBackgroundTourScene();

}  // namespace demo
