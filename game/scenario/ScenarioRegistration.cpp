#include "game/scenario/ScenarioRegistration.h"

#include "engine/assets/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TypewriterText.h"
#include "engine/ui/CanvasGroup.h"
#include "game/scenario/Eventer.h"
#include "game/scenario/ScenarioText.h"

namespace App {

void RegisterScenarioComponents() {
    using engine::Registry;
    Registry::Register<Eventer>("Eventer");
    Registry::Register<Scenario::ScenarioText>("ScenarioText")
        .Field("_CanvasGroup", &Scenario::ScenarioText::_CanvasGroup)
        .Field("_Text", &Scenario::ScenarioText::_Text)
        .Field("_Anim", &Scenario::ScenarioText::_Anim);
}

}  // namespace App
