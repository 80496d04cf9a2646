#include "game/base/Types.h"

namespace App {

const char* ToString(GameStatus status) {
    switch (status) {
        case GameStatus::Init: return "Init";
        case GameStatus::Play: return "Play";
        case GameStatus::GameOver: return "GameOver";
        case GameStatus::Retry: return "Retry";
    }
    return "Unknown";
}

}  // namespace App
