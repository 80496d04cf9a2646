#include "game/pool/StagePools.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "game/pool/PoolSetter.h"

namespace App {

namespace {

// Most clones one shell kind gets ahead of play; past it the pool still grows on demand.
constexpr int kMaxShellsPerKind = 128;
// Nested enemy templates followed at most this deep (a template naming itself stops there).
constexpr int kMaxDepth = 4;
// Bound on the copies counted for one node.
constexpr int kMaxCarriers = 256;

using Sizes = std::map<std::string, int>;

const engine::Json* Field(const engine::TemplateNode::ComponentEntry& c, const char* name) {
    auto f = c.fields.find(name);
    return f == c.fields.end() ? nullptr : &*f;
}

int IntField(const engine::TemplateNode::ComponentEntry& c, const char* name, int fallback) {
    const auto* f = Field(c, name);
    return f && f->is_number() ? f->get<int>() : fallback;
}

float FloatField(const engine::TemplateNode::ComponentEntry& c, const char* name, float fallback) {
    const auto* f = Field(c, name);
    return f && f->is_number() ? f->get<float>() : fallback;
}

std::string StringField(const engine::TemplateNode::ComponentEntry& c, const char* name) {
    const auto* f = Field(c, name);
    return f && f->is_string() ? f->get<std::string>() : std::string();
}

// A node's components: its own, then those of the template it is a variant of that it does not
// override (one entry per type).
void EffectiveComponents(const engine::TemplateNode& node, std::vector<const engine::TemplateNode::ComponentEntry*>& out) {
    for (const auto& c : node.components)
        if (c.type) out.push_back(&c);
    if (!node.instanceOf) return;
    std::vector<const engine::TemplateNode::ComponentEntry*> base;
    EffectiveComponents(node.instanceOf->root, base);
    for (const auto* b : base) {
        const bool overridden = std::any_of(node.components.begin(), node.components.end(),
                                            [&](const auto& c) { return c.type == b->type; });
        if (!overridden) out.push_back(b);
    }
}

// Shells one shooter can have out at once: a volley's shots times the volleys a shell outlives.
int ShellsOfShooter(const engine::TemplateNode::ComponentEntry& c) {
    int perVolley = 0;
    if (const auto* list = Field(c, "_ListAtk"); list && list->is_array())
        for (const auto& e : *list) {
            auto n = e.find("OneShotNum");
            perVolley += n != e.end() && n->is_number() ? std::max(n->get<int>(), 0) : 1;
        }
    if (perVolley == 0) return 0;
    const float life = std::max(FloatField(c, "_Life", 10.f), 0.f);
    const float interval = FloatField(c, "_Interval", 1.f);
    const int loops = IntField(c, "_LoopCount", 1);
    int volleys = interval > 0.f ? int(std::ceil(life / interval)) : 1;
    volleys = std::max(volleys, 1);
    if (loops > 0) volleys = std::min(volleys, loops);
    return perVolley * volleys;
}

// Enemies of one generator in play at once: one for a single spawn, its count when it has one,
// else its kind's pool size.
int AliveOfGenerator(const engine::TemplateNode::ComponentEntry& c, int poolNum) {
    const std::string pattern = StringField(c, "_PatternType");
    const std::string type = StringField(c, "_GeneratorType");
    if (type == "Radial" || pattern == "Infinity") return poolNum;
    if (pattern.empty() || pattern == "Once") return 1;
    const int num = IntField(c, "_Num", 0);
    return num > 0 ? std::min(num, poolNum) : poolNum;
}

class Walker {
public:
    explicit Walker(StagePoolSizes& out) : out_(out) {}

    void Phase(const engine::TemplateRef& ref) {
        enemies_.clear();
        shells_.clear();
        Template(ref.path(), 1, 0);
        for (auto& [k, v] : enemies_)
            out_.enemies[k] = std::max({out_.enemies[k], v, PoolSetter::NumOf(k)});
        for (auto& [k, v] : shells_) out_.shells[k] = std::max(out_.shells[k], std::min(v, kMaxShellsPerKind));
    }

private:
    void Template(const std::string& path, int carriers, int depth) {
        if (path.empty() || depth > kMaxDepth) return;
        auto asset = engine::Resources::LoadTemplate(path);
        if (asset) Node(asset->root, carriers, depth);
    }

    // `carriers`: copies of this node that can be in play at once.
    void Node(const engine::TemplateNode& node, int carriers, int depth) {
        std::vector<const engine::TemplateNode::ComponentEntry*> comps;
        EffectiveComponents(node, comps);
        int below = carriers;
        for (const auto* c : comps) {
            const std::string& type = c->type->name;
            if (type == "Generator") {
                const std::string enemy = StringField(*c, "_EnemyTemplate");
                if (enemy.empty()) continue;
                const int alive = std::min(carriers * AliveOfGenerator(*c, PoolSetter::NumOf(enemy)), kMaxCarriers);
                enemies_[enemy] += alive;
                // Shooters below a generator ride on each enemy it spawns.
                below = alive;
                Template(enemy, below, depth + 1);
            } else if (type == "Shooter") {
                const std::string shell = StringField(*c, "_ShellTemplate");
                if (!shell.empty()) shells_[shell] += std::min(carriers * ShellsOfShooter(*c), kMaxShellsPerKind);
            }
        }
        if (node.instanceOf)
            for (const auto& child : node.instanceOf->root.children) Node(*child, below, depth);
        for (const auto& child : node.children) Node(*child, below, depth);
    }

    StagePoolSizes& out_;
    Sizes enemies_, shells_;
};

}  // namespace

StagePoolSizes CollectStagePools(const std::vector<engine::TemplateRef>& phases) {
    StagePoolSizes out;
    Walker w(out);
    for (const auto& p : phases) w.Phase(p);
    return out;
}

}  // namespace App
