#pragma once

namespace App {
class EffectManager;
class GameController;
class ResourceManager;
class SaveManager;
class SoundManager;
class UIManager;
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
struct Instance {
    static SaveManager* save();
    static GameController* game();
    static ResourceManager* res();
    static UIManager* ui();
    static EffectManager* eft();
    static Core::FadeManager* fade();
    static SoundManager* sound();
    static Ad::AdsManager* ads();
};

}  // namespace App
