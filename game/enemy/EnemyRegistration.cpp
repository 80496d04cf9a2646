/*
 * Registers the enemy units with their fields, hands on to the enemy fire and boss registration,
 * and adds a check over the templates. The check finds a node's unit entry, reads the asset and
 * record number from its raw fields, and reports units, groups and generators whose references
 * lead nowhere. It works on template data without creating objects, so defaults for keys left out
 * are repeated here as fallbacks and have to agree with those of the components.
 */
#include "game/enemy/EnemyRegistration.h"

#include <string>

#include "engine/assets/Assets.h"
#include "game/enemy/BossRegistration.h"
#include "game/enemy/EnemyFireRegistration.h"
#include "game/enemy/UnitEnemyDiamond.h"
#include "game/enemy/UnitEnemyDirector.h"
#include "game/enemy/UnitEnemyGroup.h"
#include "game/unit/DataEnemy.h"
#include "game/unit/UnitRegistration.h"

namespace App {

using engine::Registry;

namespace {

// The component entry of `type` on a template node, or null.
const engine::TemplateNode::ComponentEntry* FindEntry(const engine::TemplateNode& node, const char* type) {
    // Looks at the node's own entries only and returns the first match; the pointer refers into
    // the node and is valid as long as its component list is.
    for (const auto& c : node.components)
        if (c.type && c.type->name == type) return &c;
    return nullptr;
}

// Unlike FindEntry, this also follows the chain of instantiated templates, looking at the root of
// each.
bool HasComponent(const engine::TemplateNode& node, const char* type) {
    if (FindEntry(node, type)) return true;
    return node.instanceOf && HasComponent(node.instanceOf->root, type);
}

// The record number `key` of an entry (its default when the key is left out).
int IntField(const engine::TemplateNode::ComponentEntry& e, const char* key, int fallback) {
    auto it = e.fields.find(key);
    // A number written as 1.0 or as a string is not an integer here and gives the fallback too.
    return it != e.fields.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

// A missing key and a value that is not a string both give an empty string, which the callers
// treat as no reference.
std::string StringField(const engine::TemplateNode::ComponentEntry& e, const char* key) {
    auto it = e.fields.find(key);
    return it != e.fields.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The enemy record an enemy template's unit would use with record number `no` (null: none).
const EnemyData* RecordOf(const engine::TemplateNode::ComponentEntry& unit, int no) {
    const std::string asset = StringField(unit, "_Asset");
    if (asset.empty()) return nullptr;
    // A missing asset and a missing record both end in null, and the callers use the result just
    // as a test for null.
    auto data = engine::Resources::LoadData<DataEnemy>(asset);
    return data ? data->Find(no) : nullptr;
}

// A node counts as one unit: the first type found in this order is the one that gets checked.
const engine::TemplateNode::ComponentEntry* EnemyUnit(const engine::TemplateNode& node) {
    for (const char* t : {"UnitEnemyDirector", "UnitEnemyGroup", "UnitEnemyDiamond"})
        if (auto* e = FindEntry(node, t)) return e;
    return nullptr;
}

void CheckNode(engine::AssetCheckContext& ctx, const std::string& file, const engine::TemplateNode& node) {
    const std::string at = node.jsonPath.empty() ? "" : node.jsonPath;
    if (const auto* unit = EnemyUnit(node)) {
        // The unit's own record number falls back to 1, whereas the division number of a group
        // below falls back to 0.
        const int no = IntField(*unit, "_DataNo", 1);
        if (!RecordOf(*unit, no))
            ctx.Error(file, unit->jsonPath, "no enemy record " + std::to_string(no) + " in \"" + StringField(*unit, "_Asset") + "\"");
        if (unit->type->name == "UnitEnemyGroup") {
            const std::string member = StringField(*unit, "_EnemyTemplate");
            // An empty name is not loaded and ends in the same error as a template that cannot be
            // found.
            auto t = member.empty() ? nullptr : engine::Resources::LoadTemplate(member);
            const auto* memberUnit = t ? EnemyUnit(t->root) : nullptr;
            // The number is set on the group but looked up in the member's asset: a
            // _DivisionDataNo of 3 needs a record 3 in the asset named by the member template's
            // unit.
            const int division = IntField(*unit, "_DivisionDataNo", 0);
            if (!memberUnit)
                ctx.Error(file, unit->jsonPath, "member template \"" + member + "\" has no enemy unit");
            else if (!RecordOf(*memberUnit, division))
                ctx.Error(file, unit->jsonPath, "member template \"" + member + "\" has no enemy record " + std::to_string(division));
        }
    }
    if (const auto* gen = FindEntry(node, "Generator")) {
        const std::string enemy = StringField(*gen, "_EnemyTemplate");
        auto t = enemy.empty() ? nullptr : engine::Resources::LoadTemplate(enemy);
        // The provider may be inherited from a template the root instantiates, but one on a child
        // of the root is not found.
        if (!t || !HasComponent(t->root, "EnemyProvider"))
            ctx.Error(file, gen->jsonPath, "enemy template \"" + enemy + "\" carries no EnemyProvider");
    }
    // Children are checked even when this node had errors, so one run reports them all.
    for (const auto& c : node.children) CheckNode(ctx, file, *c);
}

// Every enemy finds its record, every group its members' record, every generator an enemy.
void CheckEnemyTemplates(engine::AssetCheckContext& ctx) {
    for (const auto& path : engine::ListJson("templates", true))
        if (auto t = engine::Resources::LoadTemplate(path)) CheckNode(ctx, t->file, t->root);
}

}  // namespace

void RegisterEnemyComponents() {
    // Once per process: loaded templates keep pointers to the registered descriptions.
    static bool done = false;
    if (done) return;
    done = true;

    // Gives the names that the group's _DivisionStartType field can take in a template.
    Registry::Enum<UnitEnemyGroup::DivisionStartType>("UnitEnemyGroup.DivisionStartType",
                                                      {{"OneHit", UnitEnemyGroup::DivisionStartType::OneHit},
                                                       {"Death", UnitEnemyGroup::DivisionStartType::Death}});
    auto dir = Registry::Register<UnitEnemyDirector>("UnitEnemyDirector");
    // The three units go through the same EnemyUnitFields, which keeps their common fields in one
    // place; the group then adds four of its own.
    EnemyUnitFields(dir);
    auto grp = Registry::Register<UnitEnemyGroup>("UnitEnemyGroup");
    EnemyUnitFields(grp);
    grp.Field("_DivisionDataNo", &UnitEnemyGroup::_DivisionDataNo)
        .Field("_EnemyTemplate", &UnitEnemyGroup::_EnemyTemplate)
        .Field("_DivisionStartType", &UnitEnemyGroup::_DivisionStartType)
        .Field("_IsBackward", &UnitEnemyGroup::_IsBackward);
    auto dia = Registry::Register<UnitEnemyDiamond>("UnitEnemyDiamond");
    EnemyUnitFields(dia);
    // This call and the next have guards of their own, so it does no harm if they have already
    // run.
    RegisterEnemyFireComponents();
    RegisterBossComponents();
    engine::AssetChecks::Add("EnemyTemplates", CheckEnemyTemplates);
}

}  // namespace App
