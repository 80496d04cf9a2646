/*
 * Reads a pool size straight from template data, without building an object. The search starts at
 * the root node and moves to the template it is a variant of until an entry is found.
 */
#include "game/pool/PoolSetter.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"

namespace App {

namespace {
// The node's own entries override those of the template it is a variant of.
bool FindNum(const engine::TemplateNode& node, int& out) {
    // Searched backwards, so the last PoolSetter on a node wins.
    for (auto it = node.components.rbegin(); it != node.components.rend(); ++it) {
        if (it->type && it->type->name == "PoolSetter") {
            auto f = it->fields.find("_Num");
            if (f != it->fields.end() && f->is_number()) {
                out = f->get<int>();
                return true;
            }
            // An entry without a numeric `_Num` ends the search at 10, even if the base template
            // says 30.
            out = 10;
            return true;
        }
    }
    if (node.instanceOf) return FindNum(node.instanceOf->root, out);
    return false;
}
}  // namespace

int PoolSetter::NumOf(const engine::TemplateRef& tmpl) {
    if (tmpl.empty()) return 10;
    auto asset = engine::Resources::LoadTemplate(tmpl.path());
    int num = 10;
    if (asset) FindNum(asset->root, num);
    return num;
}

}  // namespace App
