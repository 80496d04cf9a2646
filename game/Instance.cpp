/*
 * Forwards each accessor to a singleton and stores nothing, so the pointer is looked up anew on
 * every call. The includes sit here so that the header can do with forward declarations.
 */
#include "game/Instance.h"

#include "game/ad/AdsManager.h"
#include "game/base/FadeManager.h"
#include "game/data/ResourceManager.h"
#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"
#include "game/pool/EffectManager.h"
#include "game/save/SaveManager.h"
#include "game/sound/SoundManager.h"

namespace App {

SaveManager* Instance::save() { return SaveManager::Instance(); }
GameController* Instance::game() { return GameController::Instance(); }
ResourceManager* Instance::res() { return ResourceManager::Instance(); }
UIManager* Instance::ui() { return UIManager::Instance(); }
// The cast gives null both when there is no instance and when it is not an EffectManager.
EffectManager* Instance::eft() { return dynamic_cast<EffectManager*>(EffectManager::Instance()); }
Core::FadeManager* Instance::fade() { return Core::FadeManager::Instance(); }
SoundManager* Instance::sound() { return SoundManager::Instance(); }
Ad::AdsManager* Instance::ads() { return Ad::AdsManager::Instance(); }

}  // namespace App
