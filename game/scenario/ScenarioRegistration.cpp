/*
 * Makes the scenario components known to the engine's registry by name, each with the members that
 * are exposed under a text key. Every Register call names one class, and the Field calls chained
 * to it pair a string with a pointer to member. Only names and member pointers are handed over
 * here; no component is created.
 */
#include "game/scenario/ScenarioRegistration.h"

#include "engine/assets/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TypewriterText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/render/Camera.h"
#include "game/scenario/Eventer.h"
#include "game/scenario/ScenarioBackdrop.h"
#include "game/scenario/ScenarioEvent.h"
#include "game/scenario/ScenarioText.h"

namespace App {

void RegisterScenarioComponents() {
    using engine::Registry;
    // Registered by name alone: no member of Eventer is exposed under a key.
    Registry::Register<Eventer>("Eventer");
    using Scenario::ScenarioEvent;
    // All public non-static data members of ScenarioEvent are listed. The compiler checks the
    // member pointer but not the string beside it, so a renamed member needs its key checked by
    // hand. EventNo and EventPrefix are static, so they have no pointer to member and are set
    // directly in code.
    Registry::Register<ScenarioEvent>("ScenarioEvent")
        .Field("_WorldMap", &ScenarioEvent::_WorldMap)
        .Field("_Black", &ScenarioEvent::_Black)
        .Field("_Human", &ScenarioEvent::_Human)
        .Field("_Death", &ScenarioEvent::_Death)
        .Field("_CanvasGroup", &ScenarioEvent::_CanvasGroup)
        .Field("_Text", &ScenarioEvent::_Text)
        .Field("_Anim", &ScenarioEvent::_Anim)
        .Field("_Camera", &ScenarioEvent::_Camera)
        .Field("_TargetMap", &ScenarioEvent::_TargetMap)
        .Field("_ImageHuman", &ScenarioEvent::_ImageHuman)
        .Field("_TargetHuman", &ScenarioEvent::_TargetHuman)
        .Field("_TargetHumanMini", &ScenarioEvent::_TargetHumanMini)
        .Field("_PositionMap", &ScenarioEvent::_PositionMap)
        .Field("_PositionHuman", &ScenarioEvent::_PositionHuman)
        .Field("_HumanCenterPos", &ScenarioEvent::_HumanCenterPos)
        .Field("_TransitionSec", &ScenarioEvent::_TransitionSec)
        .Field("_TransitionAfterSec", &ScenarioEvent::_TransitionAfterSec)
        .Field("_RotateSec", &ScenarioEvent::_RotateSec)
        .Field("_FadeSec", &ScenarioEvent::_FadeSec)
        .Field("_FirstTimeSec", &ScenarioEvent::_FirstTimeSec);
    Registry::Register<Scenario::ScenarioBackdrop>("ScenarioBackdrop").Field("_Sprites", &Scenario::ScenarioBackdrop::_Sprites);
    Registry::Register<Scenario::ScenarioText>("ScenarioText")
        .Field("_CanvasGroup", &Scenario::ScenarioText::_CanvasGroup)
        .Field("_Text", &Scenario::ScenarioText::_Text)
        .Field("_Anim", &Scenario::ScenarioText::_Anim)
        .Field("_UnderTitleOffset", &Scenario::ScenarioText::_UnderTitleOffset);
}

}  // namespace App
