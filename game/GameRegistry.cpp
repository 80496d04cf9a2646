#include "game/GameRegistry.h"

#include "engine/assets/AssetCheck.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "game/ad/AdRegistration.h"
#include "game/base/DontDestroy.h"
#include "game/base/FadeManager.h"
#include "game/boot/Init.h"
#include "game/base/Resolution.h"
#include "game/data/ResourceManager.h"
#include "game/boot/Splash.h"
#include "game/data/DataRegistration.h"
#include "game/flow/FlowRegistration.h"
#include "game/enemy/EnemyRegistration.h"
#include "game/flow/GameController.h"
#include "game/flow/IdentificationManager.h"
#include "game/player/PlayerRegistration.h"
#include "game/scenario/ScenarioRegistration.h"
#include "game/ui/UiRegistration.h"
#include "game/save/SaveManagerComponent.h"
#include "game/sound/SoundManager.h"
#include "game/ad/AdVideo.h"
#include "game/data/DataWeapon.h"
#include "game/text/TextData.h"
#include "game/text/TextSetter.h"
#include "game/background/BackgroundRegistration.h"
#include "game/view/ViewRegistration.h"
#include "game/tables/WeaponManagerComponent.h"

namespace App {

namespace {

void RegisterComponents() {
    using engine::Registry;
    Registry::Register<Scene::Init>("Init");
    Registry::Register<Utility::Splash>("Splash")
        .Field("_FadeSec", &Utility::Splash::_FadeSec)
        .Field("_Splash", &Utility::Splash::_Splash)
        .Field("_Background", &Utility::Splash::_Background);
    Registry::Register<Utility::DontDestroy>("DontDestroy");
    Registry::Register<Util::Resolution>("Resolution");
    Registry::Register<ResourceManager>("ResourceManager").Field("_DataAppSettings", &ResourceManager::_DataAppSettings);
    Registry::Register<Core::FadeManager>("FadeManager").Field("IsTransition", &Core::FadeManager::IsTransition);
    Registry::Register<SaveManagerComponent>("SaveManager");
    Registry::Register<WeaponManagerComponent>("WeaponManager");
    Registry::Register<TextData>("TextData").Field("_Json", &TextData::_Json);
    Registry::Register<FontAsset>("FontAsset").Field("_Font", &FontAsset::_Font);
    Registry::Enum<TextSetter::CommonText>("CommonText", {{"None", TextSetter::CommonText::None},
                                                          {"Score", TextSetter::CommonText::Score},
                                                          {"CmnBack", TextSetter::CommonText::CmnBack}});
    Registry::Register<TextSetter>("TextSetter")
        .Field("_CommonText", &TextSetter::_CommonText)
        .Field("_VariableName", &TextSetter::_VariableName);
    Registry::Register<FontSetter>("FontSetter");
    Registry::Register<TextLineSpacingSetter>("TextLineSpacingSetter")
        .Field("_ja", &TextLineSpacingSetter::_ja)
        .Field("_en", &TextLineSpacingSetter::_en)
        .Field("_zh", &TextLineSpacingSetter::_zh);
    Registry::Register<IdentificationManager>("IdentificationManager").Field("Id", &IdentificationManager::Id);
    Registry::Register<GameController>("GameController")
        .Field("_Asset", &GameController::_Asset)
        .Field("_AssetLevelDesign", &GameController::_AssetLevelDesign);
}

}  // namespace

namespace {

// The scenes the game loads by name must exist: a missing one only shows when it is needed.
void CheckNamedScenes(engine::AssetCheckContext& ctx) {
    for (const char* name : {"Boot", "Game", "Tutorial", "ScenarioText"})
        if (!engine::Resources::Exists("scenes", name))
            ctx.Error(std::string("scenes/") + name + ".json", "", std::string("missing: the game loads the scene \"") + name + "\" by name");
}

}  // namespace

void RegisterGameTypes() {
    engine::AssetChecks::Add("NamedScenes", CheckNamedScenes);
    RegisterDataTypes();
    RegisterComponents();
    RegisterFlowComponents();
    RegisterUiComponents();
    RegisterScenarioComponents();
    RegisterEnemyComponents();
    RegisterSoundComponents();
    RegisterBackgroundComponents();
    RegisterPlayerComponents();
    RegisterViewComponents();
    Ad::RegisterAdComponents();
    // Weapon names in the languages the weapon table has no column for come from the text table.
    WeaponData::SetLocalNames([](int no) { return TextData::Find("Text_Weapon_" + std::to_string(no)); });
    // Full-screen adverts pause the music.
    Ad::AdMusic::SetPaused = [](bool paused) {
        if (auto* sound = SoundManager::Instance()) paused ? sound->PauseBgm() : sound->ResumeBgm();
    };
}

void RegisterGameScenes() { RegisterGameTypes(); }

}  // namespace App
