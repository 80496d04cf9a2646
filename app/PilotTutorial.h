#pragma once
#include <string>

namespace ov {

class PilotHands;

// The pilot as a new player in the tutorial: it waits for each line of text to be typed out and
// read, taps to go on, and when a button is highlighted it taps inside the cut-out only.
class PilotTutorial {
public:
    // True when the tutorial holds the screen this frame (a text, a cut-out or the blocker is up),
    // so nothing else should be tapped.
    bool Think(PilotHands& hands, int frame);

private:
    int lastTap_ = -1000;
    int seenSince_ = -1;  // frame the current text line or cut-out was first seen
    std::string seen_;  // what was up: a line of text, or the cut-out of a step
};

}  // namespace ov
