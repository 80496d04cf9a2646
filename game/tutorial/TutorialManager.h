#pragma once

namespace App::Tutorial {

// The tutorial driver of the "Tutorial" scene. IsTutorial is true while it drives the game.
class TutorialManager {
public:
    inline static bool IsTutorial = false;
};

}  // namespace App::Tutorial
