#pragma once
#include <string>

namespace ov {

class PilotHands;

// The pilot reading the story pages and the text balloons: it waits for a line to finish typing,
// reads it for a moment (longer lines longer), then taps for the next. True while a story or a
// balloon is on screen, so nothing else taps through it.
class PilotStory {
public:
    bool Think(PilotHands& hands, int frame);

private:
    std::string line_;
    int readUntil_ = -1;
};

}  // namespace ov
