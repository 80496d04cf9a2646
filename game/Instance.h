#pragma once

namespace App {
class GameController;
class ResourceManager;
class SaveManager;
class SoundManager;
}  // namespace App
namespace Core {
class FadeManager;
}
namespace Ad {
class AdsManager;
}

namespace App {

// Short access to the services (each may be null when its object is absent). Inside a class
// derived from Core::Singleton write App::Instance, as the singleton's own Instance() hides it.
// The UI manager (`ui`) and the effect manager (`eft`) join here with their classes.
struct Instance {
    static SaveManager* save();
    static GameController* game();
    static ResourceManager* res();
    static Core::FadeManager* fade();
    static SoundManager* sound();
    static Ad::AdsManager* ads();
};

}  // namespace App
