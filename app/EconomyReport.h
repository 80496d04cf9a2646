#pragma once
#include <memory>
#include <string>

namespace App {
class GameController;
}

namespace ov {

// Writes one CSV row per finished play: play, stage and round played (1-based), phase reached,
// cleared (1 when the stage was cleared), score, coins earned, balance, highest level, weapons owned,
// gacha pulls. The header row is written when the file is opened.
class EconomyReport {
public:
    // False (with a message on standard error) when the file cannot be written.
    bool Open(const std::string& path);
    // Follows the plays of a controller (a reloaded "Game" scene brings a new one).
    void Watch(App::GameController& gc);

    static const char* Header();

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace ov
