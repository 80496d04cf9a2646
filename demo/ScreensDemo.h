#pragma once
#include <cstddef>
#include <string>

#include "engine/core/Component.h"

namespace App::View {

// Sample driver for the "ScreensDemo" scene: plays the cycle by itself (start, a scoring play,
// game over, result) so that each screen can be looked at without a pilot.
class ScreensDemo : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    float _StartDelay = 0.5f;      // after WaitTap, seconds until the play starts
    float _PlaySec = 4.f;          // play length before the game over
    int _ScorePerKill = 1234;      // score of each simulated kill (ten a second)
    float _DecideAfterSec = -1.f;  // game over -> result after this long (< 0: stay)
    float _BossAfterSec = 1.f;     // stage boss appears this long into the play (< 0: never)
    float _DeathAfterSec = 2.f;    // the craft is hit this long into the play (< 0: never)
    bool _StageClear = false;      // end the play by killing the stage boss instead of the clock
    bool _Adverts = false;         // a stand-in rewarded video that is always ready and always rewards
    std::string _OpenScreen;       // then opens this screen (a common popup asks a yes/no question)
    float _OpenAfterSec = 3.f;     // this long after the result screen
    // Then taps the buttons of these names one after the other ("A,B"): each the one drawn on top,
    // or the first of its name with "@first" ("Card@first").
    std::string _Press;
    float _PressAfterSec = 1.f;    // this long after opening the screen and between two taps

private:
    void OpenScreen();
    void Press(std::size_t index);  // the index-th name of _Press, then the next
    bool playing_ = false;
    bool waitTap_ = false;  // the start prompt came
    int frames_ = 0;
    int readFrames_ = 0;  // frames spent reading story texts
};

}  // namespace App::View
