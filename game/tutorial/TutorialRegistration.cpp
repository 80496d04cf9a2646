/*
 * Binds string names to the tutorial's three component types and their fields, so this must run
 * before anything looks those names up in the registry.
 */
#include "game/tutorial/TutorialRegistration.h"

#include "engine/assets/Registry.h"
#include "engine/render/Camera.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialRaycaster.h"
#include "game/tutorial/TutorialView.h"

namespace App {

void RegisterTutorialComponents() {
    using engine::Registry;
    using Tutorial::TutorialManager;
    // Each string is a key of its own, separate from the C++ member name: renaming a member does
    // not change the key. `_ListUI` is the one public data member of the manager that is not bound
    // here.
    Registry::Register<TutorialManager>("TutorialManager")
        .Field("_DataGame", &TutorialManager::_DataGame)
        .Field("_Black", &TutorialManager::_Black)
        .Field("_CircleMask", &TutorialManager::_CircleMask)
        .Field("_BoxMask", &TutorialManager::_BoxMask)
        .Field("_BoxView", &TutorialManager::_BoxView)
        .Field("_Canvas", &TutorialManager::_Canvas)
        .Field("_BtnEffect", &TutorialManager::_BtnEffect)
        .Field("_BtnEffect2", &TutorialManager::_BtnEffect2)
        .Field("_SpriteEffect", &TutorialManager::_SpriteEffect)
        .Field("_ScaleVertical", &TutorialManager::_ScaleVertical)
        .Field("_TextPanelY", &TutorialManager::_TextPanelY)
        .Field("_Camera", &TutorialManager::_Camera);
    // `TargetButton` is not bound as a field, so this registration gives no way to set it by name.
    Registry::Register<Tutorial::TutorialRaycaster>("TutorialRaycaster");
    Registry::Register<Tutorial::TutorialView>("TutorialView").Field("_Camera", &Tutorial::TutorialView::_Camera);
}

}  // namespace App
