#pragma once

namespace App::Tutorial {

// The flag the screens and the sequencer read while the tutorial drives the game. It sits on the
// ground floor so that they need not reach up to the tutorial; `TutorialManager` carries it as
// its own `IsTutorial`.
struct TutorialState {
    inline static bool IsTutorial = false;
};

}  // namespace App::Tutorial
