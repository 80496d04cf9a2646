/*
 * Makes the demo content known to the engine in one call: two scenes through their own functions,
 * and one component type together with its settings.
 */
#include "demo/DemoRegistration.h"

#include "demo/BackgroundTour.h"
#include "demo/ScreensDemo.h"
#include "demo/Showcase.h"
#include "engine/assets/Registry.h"

namespace demo {

void RegisterDemo() {
    RegisterShowcaseScene();
    RegisterBackgroundTourScene();
    // Each string is paired with a member pointer. Renaming a member breaks the build here, but a
    // changed string does not, so keep both in step. The component's private running state is left
    // out.
    engine::Registry::Register<App::View::ScreensDemo>("ScreensDemo")
        .Field("_StartDelay", &App::View::ScreensDemo::_StartDelay)
        .Field("_PlaySec", &App::View::ScreensDemo::_PlaySec)
        .Field("_ScorePerKill", &App::View::ScreensDemo::_ScorePerKill)
        .Field("_DecideAfterSec", &App::View::ScreensDemo::_DecideAfterSec)
        .Field("_BossAfterSec", &App::View::ScreensDemo::_BossAfterSec)
        .Field("_DeathAfterSec", &App::View::ScreensDemo::_DeathAfterSec)
        .Field("_StageClear", &App::View::ScreensDemo::_StageClear)
        .Field("_Adverts", &App::View::ScreensDemo::_Adverts)
        .Field("_OpenScreen", &App::View::ScreensDemo::_OpenScreen)
        .Field("_OpenAfterSec", &App::View::ScreensDemo::_OpenAfterSec)
        .Field("_Press", &App::View::ScreensDemo::_Press)
        .Field("_PressAfterSec", &App::View::ScreensDemo::_PressAfterSec);
}

}  // namespace demo
