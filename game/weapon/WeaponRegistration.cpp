/*
 * Makes the weapon and shell components known to the template registry under fixed names, and adds
 * two asset checks over the weapon table. Registration pairs each component name with the fields a
 * template may set. The checks walk the same weapon list, load the templates it refers to and
 * compare the component names on their roots with the ones registered here. A problem in one row
 * is reported to the check context and the walk goes on, so one run can show the errors of many
 * weapons.
 */
#include "engine/render/Camera.h"
#include "game/weapon/Preview.h"
#include "game/weapon/WeaponRegistration.h"

#include <filesystem>

#include "engine/assets/AssetCheck.h"
#include "engine/assets/PropertyField.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/tables/WeaponManager.h"
#include "game/weapon/ShellActionBothSideLaser.h"
#include "game/weapon/ShellActionLaser.h"
#include "game/weapon/ShellActionReflection.h"
#include "game/weapon/ShellActionRefraction.h"
#include "game/weapon/ShellActionRotation.h"
#include "game/weapon/ShellActionStraight.h"
#include "game/weapon/ShellAdjuster.h"
#include "game/weapon/ShellParentRotation.h"
#include "game/weapon/UnitShell.h"
#include "game/weapon/UnitWeaponLaser.h"
#include "game/weapon/UnitWeaponNormal.h"
#include "game/weapon/UnitWeaponSp1.h"
#include "game/weapon/UnitWeaponSp2.h"
#include "game/weapon/UnitWeaponSp3.h"
#include "game/weapon/Weapon.h"
#include "game/weapon/WeaponActionRotation.h"
#include "game/weapon/WeaponActionRotationPingPong.h"

namespace App {

namespace {


// Every weapon's shell template must exist and carry a UnitShell on its root.
void CheckShellTemplates(engine::AssetCheckContext& ctx) {
    const std::string file = "data/DataWeapon.json";
    engine::AssetErrors ignored;  // the tables' own errors are reported with the data files
    std::shared_ptr<WeaponManager> m = WeaponManager::Load(&ignored);
    // Without a table there are no rows to walk, so the check ends without adding an error of its
    // own.
    if (!m) return;
    const auto& list = m->GetDataWeapon().WeaponList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& w = list[i];
        if (w.ShellTemplate.empty()) continue;  // not offered to players
        // The path points at the row by its zero-based index: the fourth weapon's is
        // /WeaponList/3/ShellTemplate.
        std::string at = "/WeaponList/" + std::to_string(i) + "/ShellTemplate";
        engine::AssetErrors errors;
        auto t = engine::Resources::LoadTemplate(w.ShellTemplate, &errors);
        if (!t) {
            ctx.Error(file, at, "shell template \"" + w.ShellTemplate + "\" cannot be loaded");
            // The root can't be inspected without a template, so the row ends here with one error.
            continue;
        }
        bool unit = false;
        // Looks at the root's own components only; a UnitShell on a child doesn't count.
        // Components without a type are passed over.
        for (const auto& c : t->root.components)
            if (c.type && c.type->name == "UnitShell") unit = true;
        if (!unit) ctx.Error(file, at, "shell template \"" + w.ShellTemplate + "\" has no UnitShell on its root");
    }
}

// One matching name is enough, and children are not searched. Components without a type are
// skipped before their name is read.
bool RootHas(const engine::TemplateAsset& t, std::initializer_list<const char*> types) {
    for (const auto& c : t.root.components)
        if (c.type)
            for (const char* name : types)
                if (c.type->name == name) return true;
    return false;
}

// Every weapon needs its icon sprite, and its special must resolve to a special weapon template (with a special weapon on its
// root) and a special shell template (with a UnitShell on its root).
void CheckSpecialTemplates(engine::AssetCheckContext& ctx) {
    const std::string file = "data/DataWeapon.json";
    engine::AssetErrors ignored;
    std::shared_ptr<WeaponManager> m = WeaponManager::Load(&ignored);
    if (!m) return;
    const auto& list = m->GetDataWeapon().WeaponList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& w = list[i];
        // The same rows are left out as in CheckShellTemplates, so an unoffered weapon needs
        // neither an icon nor a special.
        if (w.ShellTemplate.empty()) continue;
        const std::string at = "/WeaponList/" + std::to_string(i) + "/Special";
        const std::string icon = w.IconSprite();
        // Either image format will do. A missing icon doesn't end the row, so its special is still
        // checked.
        if (!engine::Resources::Exists("sprites", icon, ".svg") && !engine::Resources::Exists("sprites", icon, ".png"))
            ctx.Error(file, "/WeaponList/" + std::to_string(i) + "/No",
                      "weapon " + std::to_string(w.No) + ": icon sprite \"" + icon + "\" not found");
        const auto sp = m->FindSpecial(w.Special);
        // Everything below reads the special's record, so without one the row stops here.
        if (!sp) {
            ctx.Error(file, at, "weapon " + std::to_string(w.No) + ": special " + std::to_string(int(w.Special)) +
                                    " has no record in DataWeaponSpecial");
            continue;
        }
        // In play, MountSpecial handles this case by mounting no special and logging a line; here
        // it counts as an error. The special's shell is not looked at for such a row.
        if (sp->WeaponTemplate.empty()) {
            ctx.Error(file, at, "weapon " + std::to_string(w.No) + ": special \"" + sp->Name + "\" has no weapon template");
            continue;
        }
        engine::AssetErrors errors;
        auto t = engine::Resources::LoadTemplate(sp->WeaponTemplate, &errors);
        // From here on nothing skips the rest of the row: the weapon template, the shell template
        // and the shell number are each judged, so one special can give three errors. A new
        // special weapon class has to be added to the list of names below, or its templates will
        // be reported.
        if (!t)
            ctx.Error(file, at, "weapon " + std::to_string(w.No) + ": special weapon template \"" + sp->WeaponTemplate +
                                    "\" cannot be loaded");
        else if (!RootHas(*t, {"UnitWeaponSp1", "UnitWeaponSp2", "UnitWeaponSp3"}))
            ctx.Error(file, at, "special weapon template \"" + sp->WeaponTemplate + "\" has no special weapon on its root");
        // An empty name becomes null without a load and is reported like a failed one. The root is
        // examined only when the shell template is there.
        auto shell = sp->ShellTemplate.empty() ? nullptr : engine::Resources::LoadTemplate(sp->ShellTemplate, &errors);
        if (!shell)
            ctx.Error(file, at, "weapon " + std::to_string(w.No) + ": special shell template \"" + sp->ShellTemplate +
                                    "\" cannot be loaded");
        else if (!RootHas(*shell, {"UnitShell"}))
            ctx.Error(file, at, "special shell template \"" + sp->ShellTemplate + "\" has no UnitShell on its root");
        // The shell number is a separate field from the shell template, so a special can have a
        // good template and still fail here.
        if (!m->FindShell(sp->ShellNo))
            ctx.Error(file, at, "special \"" + sp->Name + "\": shell " + std::to_string(sp->ShellNo) + " is not in DataShell");
    }
}

}  // namespace

void RegisterWeaponComponents() {
    using engine::Registry;
    // Once per process: loaded templates keep pointers to the registered descriptions.
    static bool done = false;
    // Later calls return before touching the registry, so callers need not keep track of whether
    // registration has happened.
    if (done) return;
    done = true;

    // The string is the name used on the template side and the pointer is the member it sets. The
    // checks above compare against some of these component names as text, so renaming UnitShell or
    // one of the UnitWeaponSp classes here means changing them there too.
    Registry::Register<Weapon>("Weapon").Field("_IsVoiced", &Weapon::_IsVoiced);
    Registry::Register<Preview>("Preview")
        .Field("_View", &Preview::_View)
        .Field("_CameraPreview", &Preview::_CameraPreview)
        .Field("_WeaponDetails", &Preview::_WeaponDetails);
    Registry::Register<UnitWeaponNormal>("UnitWeaponNormal");
    Registry::Register<UnitWeaponLaser>("UnitWeaponLaser");
    // _SpUseCount is declared in UnitWeaponSpBase, which is not registered itself, so each of the
    // three specials lists the field again.
    Registry::Register<UnitWeaponSp1>("UnitWeaponSp1").Field("_SpUseCount", &UnitWeaponSp1::_SpUseCount);
    Registry::Register<UnitWeaponSp2>("UnitWeaponSp2")
        .Field("_SpUseCount", &UnitWeaponSp2::_SpUseCount)
        .Field("ShotDirection", &UnitWeaponSp2::ShotDirection)
        .Field("_Canvas", &UnitWeaponSp2::_Canvas)
        .Field("_CanvasGroup", &UnitWeaponSp2::_CanvasGroup);
    Registry::Register<UnitWeaponSp3>("UnitWeaponSp3").Field("_SpUseCount", &UnitWeaponSp3::_SpUseCount);
    Registry::Register<WeaponActionRotation>("WeaponActionRotation");
    Registry::Register<WeaponActionRotationPingPong>("WeaponActionRotationPingPong");
    Registry::Register<UnitShell>("UnitShell");
    // Described as a record with fields of its own, not as a component; ShellAdjuster follows with
    // the _AdjusterData field.
    Registry::Record<ShellAdjuster::AdjusterData>("ShellAdjuster.AdjusterData")
        .Field("OrbitName", &ShellAdjuster::AdjusterData::OrbitName)
        .Field("AdjustScale", &ShellAdjuster::AdjusterData::AdjustScale);
    Registry::Register<ShellAdjuster>("ShellAdjuster").Field("_AdjusterData", &ShellAdjuster::_AdjusterData);
    Registry::Register<ShellParentRotation>("ShellParentRotation");
    Registry::Register<ShellActionStraight>("ShellActionStraight");
    Registry::Register<ShellActionRotation>("ShellActionRotation").Field("_RotationSpeed", &ShellActionRotation::_RotationSpeed);
    Registry::Register<ShellActionReflection>("ShellActionReflection");
    Registry::Register<ShellActionRefraction>("ShellActionRefraction");
    Registry::Register<ShellActionLaser>("ShellActionLaser").Field("ScaleSize", &ShellActionLaser::ScaleSize);
    // Both laser actions expose the ScaleSize member of ShellActionLaser, so changing that member
    // affects the templates of both.
    Registry::Register<ShellActionBothSideLaser>("ShellActionBothSideLaser").Field("ScaleSize", &ShellActionLaser::ScaleSize);
    // Both checks look for component names, so they are added after the components that carry
    // those names.
    engine::AssetChecks::Add("PlayerShellTemplates", CheckShellTemplates);
    engine::AssetChecks::Add("PlayerSpecialTemplates", CheckSpecialTemplates);
}

}  // namespace App
