#include "game/GameRegistry.h"

#include "engine/assets/AssetCheck.h"
#include "engine/assets/Resources.h"

#include <string>

#include "game/action/ActionRegistration.h"
#include "game/ad/AdRegistration.h"
#include "game/ad/AdVideo.h"
#include "game/background/BackgroundRegistration.h"
#include "game/base/BaseRegistration.h"
#include "game/boot/BootRegistration.h"
#include "game/data/DataRegistration.h"
#include "game/data/DataWeapon.h"
#include "game/enemy/EnemyRegistration.h"
#include "game/flow/FlowRegistration.h"
#include "game/player/PlayerRegistration.h"
#include "game/pool/PoolRegistration.h"
#include "game/save/SaveRegistration.h"
#include "game/scenario/ScenarioRegistration.h"
#include "game/sound/SoundManager.h"
#include "game/tables/TablesRegistration.h"
#include "game/text/TextData.h"
#include "game/text/TextRegistration.h"
#include "game/touch/TouchRegistration.h"
#include "game/tutorial/TutorialRegistration.h"
#include "game/ui/UiRegistration.h"
#include "game/unit/UnitRegistration.h"
#include "game/view/ViewRegistration.h"
#include "game/weapon/WeaponRegistration.h"

namespace App {

namespace {

// The scenes the game loads by name must exist: a missing one only shows when it is needed.
void CheckNamedScenes(engine::AssetCheckContext& ctx) {
    for (const char* name : {"Boot", "Game", "Tutorial", "ScenarioText"})
        if (!engine::Resources::Exists("scenes", name))
            ctx.Error(std::string("scenes/") + name + ".json", "",
                      std::string("missing: the game loads the scene \"") + name + "\" by name");
}

}  // namespace

void RegisterGameTypes() {
    engine::AssetChecks::Add("NamedScenes", CheckNamedScenes);
    // Each folder registers its own types, bottom floor first.
    RegisterBaseComponents();
    RegisterDataComponents();
    RegisterTextComponents();
    RegisterTouchComponents();
    RegisterSaveComponents();
    RegisterSoundComponents();
    RegisterBootComponents();
    Ad::RegisterAdComponents();
    RegisterTablesComponents();
    RegisterFlowComponents();
    RegisterPoolComponents();
    RegisterUiComponents();
    RegisterUnitComponents();
    RegisterBackgroundComponents();
    RegisterActionComponents();
    RegisterWeaponComponents();
    RegisterEnemyComponents();
    RegisterPlayerComponents();
    RegisterScenarioComponents();
    RegisterViewComponents();
    RegisterTutorialComponents();
    // Weapon names in the languages the weapon table has no column for come from the text table.
    WeaponData::SetLocalNames([](int no) { return TextData::Find("Text_Weapon_" + std::to_string(no)); });
    // Full-screen adverts pause the music.
    Ad::AdMusic::SetPaused = [](bool paused) {
        if (auto* sound = SoundManager::Instance()) paused ? sound->PauseBgm() : sound->ResumeBgm();
    };
}

void RegisterGameScenes() { RegisterGameTypes(); }

}  // namespace App
