/*
 * Loads the listed templates and reports component combinations that do not work together.
 * CheckEnemyFire starts CheckNode at each root, and CheckNode recurses through the children,
 * handing down whether an enemy sits on or above them. The loop in CheckNode goes through a node's
 * own entries, while Has also looks into the template the node instantiates, so an inherited
 * component can satisfy a requirement. Types are compared by registered name, so a renamed
 * component silently drops out of its checks.
 */
#include "game/enemy/EnemyFireChecks.h"

#include <string>

#include "engine/assets/AssetCheck.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"

namespace App {

namespace {

using Node = engine::TemplateNode;
using Entry = engine::TemplateNode::ComponentEntry;

// An entry without a type matches nothing.
bool Is(const Entry& e, const char* type) { return e.type && e.type->name == type; }

// Components of a node, those of the template it instantiates included.
template <class F>
void ForEachComponent(const Node& n, F&& f) {
    // Own components come first, then those on the root of the instantiated template and so on up
    // the chain; the children of those templates are not visited.
    for (const auto& c : n.components) f(c);
    if (n.instanceOf) ForEachComponent(n.instanceOf->root, f);
}

bool Has(const Node& n, const char* type) {
    bool found = false;
    ForEachComponent(n, [&](const Entry& e) { found = found || Is(e, type); });
    return found;
}

bool HasAny(const Node& n, std::initializer_list<const char*> types) {
    for (const char* t : types)
        if (Has(n, t)) return true;
    return false;
}

// A missing key and a value that is not a string both give an empty string.
std::string Str(const Entry& e, const char* key) {
    auto it = e.fields.find(key);
    return it != e.fields.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void CheckShellTemplate(engine::AssetCheckContext& ctx, const std::string& file, const Entry& shooter) {
    const std::string shell = Str(shooter, "_ShellTemplate");
    if (shell.empty()) {
        ctx.Error(file, shooter.jsonPath, "shooter without a shell template");
        return;
    }
    auto t = engine::Resources::LoadTemplate(shell);
    if (!t) return;  // the field reader reports a missing file
    // The branches are exclusive, so a shooter gets one of these errors at most. The tag is read
    // from the root node itself, whereas the components may come from a template it instantiates.
    if (!HasAny(t->root, {"UnitShellEmStraight", "UnitShellEmCurve"}))
        ctx.Error(file, shooter.jsonPath, "shell template \"" + shell + "\" is not an enemy shell (no UnitShellEmStraight or UnitShellEmCurve)");
    else if (!Has(t->root, "Rigidbody2D") || t->root.tag != "Unit/EnemyShell")
        ctx.Error(file, shooter.jsonPath, "shell template \"" + shell + "\" needs a Rigidbody2D and the tag \"Unit/EnemyShell\" to reach the craft");
}

// The event type may be written as a name or as a number, so "VitalityRate" and 1 both count;
// without the key it is not a vitality event.
bool IsVitalityEvent(const Entry& e) {
    auto it = e.fields.find("_ActionEventType");
    return it != e.fields.end() && ((it->is_string() && *it == "VitalityRate") || (it->is_number_integer() && *it == 1));
}

void CheckNode(engine::AssetCheckContext& ctx, const std::string& file, const Node& n, bool onEnemy) {
    // Once true it stays true for the whole subtree, so a part may sit at any depth below the
    // enemy.
    const bool enemyHere = onEnemy || Has(n, "EnemyProvider");
    for (const auto& c : n.components) {
        const std::string at = c.jsonPath;
        if (Is(c, "Shooter")) CheckShellTemplate(ctx, file, c);
        if (Is(c, "Generator") && Has(n, "Shooter"))
            ctx.Error(file, at, "a shooter on the generator's own object: put the shooter template on a child");
        if (Is(c, "ShooterInvoker") && !Has(n, "Shooter")) ctx.Error(file, at, "ShooterInvoker without a Shooter on its object");
        for (const char* part : {"ShooterInvoker", "Enemy1020", "Enemy0110", "ActionBoss", "ActionStageBoss"})
            if (Is(c, part) && !enemyHere) ctx.Error(file, at, std::string(part) + " is not on an enemy (no EnemyProvider on it or above)");
        if (Is(c, "Enemy0110") && !Has(n, "Rigidbody2D")) ctx.Error(file, at, "Enemy0110 needs a Rigidbody2D of its own to be hit");
        // A director or a group unit satisfies this; a diamond unit does not.
        if ((Is(c, "ActionBoss") || Is(c, "ActionStageBoss")) && !Has(n, "UnitEnemyDirector") && !Has(n, "UnitEnemyGroup"))
            ctx.Error(file, at, "a boss component needs an enemy director unit on its object");
        // Reported only when the key is absent: Str also gives an empty string for a value of
        // another kind, and contains lets such an entry pass.
        if (Is(c, "ActionFollow") && Str(c, "_Parent").empty() && !c.fields.contains("_Parent"))
            ctx.Error(file, at, "ActionFollow without a _Parent to follow");

        // rfind from position 0 is a starts-with test: "ActionEventSpriteOrder" matches, and the
        // base class is excluded by name.
        const bool event = c.type && c.type->name.rfind("ActionEvent", 0) == 0 && c.type->name != "ActionEventBase";
        if (!event) continue;
        // Vitality events need an enemy on the node or above it; the others need a Shooter on the
        // same object, and one on a parent does not count.
        if (IsVitalityEvent(c)) {
            if (!enemyHere) ctx.Error(file, at, c.type->name + " waits for a vitality rate but is not on an enemy");
        } else if (!Has(n, "Shooter")) {
            ctx.Error(file, at, c.type->name + " waits for volleys but its object has no Shooter");
        }
        if (Is(c, "ActionEventColliderCircle") && !Has(n, "CircleCollider2D"))
            ctx.Error(file, at, "ActionEventColliderCircle without a CircleCollider2D on its object");
        if (Is(c, "ActionEventSpriteOrder") && !Has(n, "SpriteRenderer"))
            ctx.Error(file, at, "ActionEventSpriteOrder without a SpriteRenderer on its object");
    }
    // Passes enemyHere rather than onEnemy, so that a provider on this node covers its children.
    for (const auto& child : n.children) CheckNode(ctx, file, *child, enemyHere);
}

}  // namespace

// The walk starts with false because a root has nothing above it; a template that fails to load is
// skipped.
void CheckEnemyFire(engine::AssetCheckContext& ctx) {
    for (const auto& path : engine::ListJson("templates", true))
        if (auto t = engine::Resources::LoadTemplate(path)) CheckNode(ctx, t->file, t->root, false);
}

}  // namespace App
