/*
 * Binds component types to the string names, and some of their members to the field names, by
 * which templates refer to them. It touches no instances; it only fills the engine's registry.
 * Both kinds of name are plain text, so renaming one here also means changing the templates that
 * use it.
 */
#include "game/flow/FlowRegistration.h"

#include "engine/assets/Registry.h"
#include "game/flow/CountDown.h"
#include "game/flow/GameController.h"
#include "game/data/DataLevelDesign.h"
#include "game/flow/IdentificationManager.h"
#include "game/flow/OuterScreenSetter.h"
#include "game/flow/StageManager.h"

namespace App {

void RegisterFlowComponents() {
    using engine::Registry;

    Registry::Register<StageManager>("StageManager")
        .Field("_AssetLevelDesign", &StageManager::_AssetLevelDesign)
        .Field("_DataGame", &StageManager::_DataGame);
    Registry::Register<CountDown>("CountDown").Field("_Sec", &CountDown::_Sec);
    // A different type from the CountDown above; the "View." prefix keeps the two registry names
    // apart.
    Registry::Register<View::CountDown>("View.CountDown")
        .Field("_WarnColor", &View::CountDown::_WarnColor)
        .Field("_WarnSec", &View::CountDown::_WarnSec)
        .Field("_PulseScale", &View::CountDown::_PulseScale);
    Registry::Register<IdentificationManager>("IdentificationManager").Field("Id", &IdentificationManager::Id);
    Registry::Register<OuterScreenSetter>("OuterScreenSetter");
    Registry::Register<GameController>("GameController")
        .Field("_Asset", &GameController::_Asset)
        .Field("_AssetLevelDesign", &GameController::_AssetLevelDesign);
}

}  // namespace App
