#include "game/flow/FlowRegistration.h"

#include "engine/assets/Registry.h"
#include "game/flow/CountDown.h"
#include "game/data/DataLevelDesign.h"
#include "game/flow/Eventer.h"
#include "game/flow/IdentificationManager.h"
#include "game/flow/OuterScreenSetter.h"
#include "game/flow/StageManager.h"
#include "game/flow/UIManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TypewriterText.h"
#include "game/scenario/ScenarioText.h"

namespace App {

void RegisterFlowComponents() {
    using engine::Registry;

    Registry::Register<StageManager>("StageManager")
        .Field("_AssetLevelDesign", &StageManager::_AssetLevelDesign)
        .Field("_DataGame", &StageManager::_DataGame);
    Registry::Register<Eventer>("Eventer");
    Registry::Register<CountDown>("CountDown").Field("_Sec", &CountDown::_Sec);
    Registry::Register<View::CountDown>("View.CountDown");
    Registry::Register<IdentificationManager>("IdentificationManager").Field("Id", &IdentificationManager::Id);
    Registry::Register<OuterScreenSetter>("OuterScreenSetter");
    Registry::Register<UIManager>("UIManager")
        .Field("_SpriteRarity", &UIManager::_SpriteRarity)
        .Field("_SpriteSpecial", &UIManager::_SpriteSpecial)
        .Field("_SpriteSpecialBig", &UIManager::_SpriteSpecialBig)
        .Field("_SpriteShellType", &UIManager::_SpriteShellType)
        .Field("_SpriteShellTypeBig", &UIManager::_SpriteShellTypeBig)
        .Field("_SpriteShellTypeBig_en", &UIManager::_SpriteShellTypeBig_en)
        .Field("_SpriteShellTypeBig_zh", &UIManager::_SpriteShellTypeBig_zh);
    Registry::Register<Scenario::ScenarioText>("ScenarioText")
        .Field("_CanvasGroup", &Scenario::ScenarioText::_CanvasGroup)
        .Field("_Text", &Scenario::ScenarioText::_Text)
        .Field("_Anim", &Scenario::ScenarioText::_Anim);
}

}  // namespace App
