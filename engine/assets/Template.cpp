/*
 * Parses template and scene files into trees of TemplateNode and builds live objects from those
 * trees. Parsing reads components into scratch instances, which both checks the fields and gives
 * the build something to copy from; an asset with any error is not returned. References between
 * objects are only collected while fields are read, and are bound by ResolveRefs once their tree
 * exists, each nested template resolving within itself. Builds run inside a World batch that is
 * closed with the finished root. Deferred nodes are queued instead, and BuildDeferred makes them
 * later from the frame loop.
 */
#include "engine/assets/Template.h"

#include <algorithm>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/core/BlockPool.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

// ---- TemplateNode ----

const TemplateNode* TemplateNode::Child(const std::string& childName) const {
    // Looks at direct children written in this file, not at those inside a nested template. Among
    // equal names the first wins.
    for (auto& c : children)
        if (c->name == childName) return c.get();
    return nullptr;
}

// Empty and "." segments are skipped, so "A//B/" means "A/B", and an empty path means this node. A
// segment that matches no child ends the walk with null.
const TemplateNode* TemplateNode::FindPath(const std::string& path) const {
    const TemplateNode* n = this;
    std::size_t start = 0;
    if (path.empty() || path == ".") return n;
    while (n && start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string seg = path.substr(start, end - start);
        if (!seg.empty() && seg != ".") n = n->Child(seg);
        start = end + 1;
    }
    return n;
}

// Leaves out the root's own name, so that the result fits FindPath on the root: B under A under
// the root gives "A/B", and the root itself gives "".
std::string TemplateNode::PathFromRoot() const {
    std::string p;
    for (const TemplateNode* n = this; n && n->parent; n = n->parent) p = p.empty() ? n->name : n->name + "/" + p;
    return p;
}

namespace {

// Stays within one file's tree, because the root of a nested template has no parent.
const TemplateNode* TreeRoot(const TemplateNode* n) {
    while (n && n->parent) n = n->parent;
    return n;
}

// A scene's root only holds the scene's objects and is never built as an object itself.
bool IsSceneRoot(const TemplateNode* n) { return n && !n->parent && n->asset && n->asset->isScene; }

// ---- parsing ----

struct ParseState {
    const TemplateAsset* asset;
    ReadContext ctx;
    // Checked only after the whole tree is parsed, because a reference may name an object that
    // comes later in the file.
    std::vector<PendingRef> refs;
};

// Bounds the recursion of ParseNode: depth 64 is accepted, 65 is refused. A template's root is at
// 0 and a scene's objects at 1; a nested template counts from 0 again.
constexpr int kMaxDepth = 64;

bool ParseTransform(const Json& j, TemplateNode& n, ReadContext& ctx) {
    if (!j.is_object()) return ctx.Error(std::string("expected an object, got ") + detail::JsonTypeName(j));
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        ReadContext::Scope s(ctx, it.key());
        const Json& v = it.value();
        // Presence is recorded apart from the value, so that a node holding a nested template
        // overrides only the parts its file mentions.
        n.setPosition |= it.key() == "position";
        n.setRotation |= it.key() == "rotation";
        n.setScale |= it.key() == "scale";
        if (it.key() == "position") {
            ok = Registry::Read(n.position, v, ctx) && ok;
        } else if (it.key() == "rotation") {
            // A single number turns about z: 90 becomes (0, 0, 90).
            if (v.is_number()) n.rotation = {0.f, 0.f, v.get<float>()};
            else ok = Registry::Read(n.rotation, v, ctx) && ok;
        } else if (it.key() == "scale") {
            // A single number scales evenly: 2 becomes (2, 2, 2).
            if (v.is_number()) {
                float k = v.get<float>();
                n.scale = {k, k, k};
            } else {
                n.scale = {1.f, 1.f, 1.f};
                ok = Registry::Read(n.scale, v, ctx) && ok;
                // Two numbers leave the depth unscaled: [2, 3] becomes (2, 3, 1).
                if (ok && v.is_array() && v.size() == 2) n.scale.z = 1.f;
            }
        } else {
            ok = ctx.Error("unknown transform key \"" + it.key() + "\" (expected position, rotation, scale)");
        }
    }
    return ok;
}

// Consumes j: its content moves into the component entry. A failed component is still added, which
// does no harm because ParseTemplate then returns no asset.
bool ParseComponent(Json& j, TemplateNode& n, ParseState& ps) {
    ReadContext& ctx = ps.ctx;
    if (!j.is_object()) return ctx.Error(std::string("expected a component object, got ") + detail::JsonTypeName(j));
    auto typeIt = j.find("type");
    if (typeIt == j.end()) return ctx.Error("component without \"type\"");
    if (!typeIt->is_string()) return ctx.ErrorAt("/type", std::string("expected a type name, got ") + detail::JsonTypeName(*typeIt));
    const std::string typeName = typeIt->get<std::string>();
    const TypeInfo* type = Registry::Find(typeName);
    // The name may belong to a data type, so the kind and the factory are checked too.
    if (!type || type->kind != TypeInfo::Kind::Component || !type->makeComponent)
        return ctx.ErrorAt("/type", "unknown component type \"" + typeName + "\"");
    TemplateNode::ComponentEntry entry;
    entry.type = type;
    // Kept so that errors during a later build can point to the same place in the file.
    entry.jsonPath = ctx.path;
    bool ok = true;
    if (auto en = j.find("enabled"); en != j.end()) {
        ReadContext::Scope s(ctx, "enabled");
        ok = Registry::Read(entry.enabled, *en, ctx) && ok;
    }
    // Validate every field by reading it into a scratch instance (no object, no lifecycle).
    auto scratch = type->makeComponent();
    ctx.node = &n;
    // "type" and "enabled" are handled above and are passed along as keys that are not fields. The
    // plan filled here is what CopyFields works from in each build.
    ok = ReadFields(*type, scratch.get(), j, ctx, {"type", "enabled"}, &entry.plan) && ok;
    entry.checked = std::move(scratch);
    // Must follow ReadFields, which still needs j. The emptied element stays in its array, so the
    // index loop in ParseNode is not disturbed.
    entry.fields = std::move(j);  // the component keeps its part of the parsed file
    n.components.push_back(std::move(entry));
    return ok;
}

bool ParseNode(Json& j, TemplateNode& n, ParseState& ps, int depth) {
    ReadContext& ctx = ps.ctx;
    n.asset = ps.asset;
    n.jsonPath = ctx.path;
    if (depth > kMaxDepth) return ctx.Error("object tree deeper than " + std::to_string(kMaxDepth));
    if (!j.is_object()) return ctx.Error(std::string("expected an object, got ") + detail::JsonTypeName(j));
    // Each read below stands before "&& ok", so one failure does not stop the others and a single
    // pass collects the errors of the whole node.
    bool ok = true;
    // Read ahead of the loop because the "template" branch depends on it, whatever the order of
    // the keys.
    if (auto d = j.find("deferred"); d != j.end()) {
        ReadContext::Scope s(ctx, "deferred");
        ok = Registry::Read(n.deferred, *d, ctx) && ok;
        if (n.deferred && !j.contains("template")) ok = ctx.Error("only a nested template (\"template\") can be deferred");
        else if (n.deferred && !n.parent) ok = ctx.Error("a template's root cannot be deferred");
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        Json& v = it.value();
        ReadContext::Scope s(ctx, key);
        if (key == "deferred") continue;
        // The set flag is raised only after a successful read. It tells BuildNode which values
        // override those of a nested template.
        if (key == "name") ok = Registry::Read(n.name, v, ctx) && (n.setName = true) && ok;
        else if (key == "tag") ok = Registry::Read(n.tag, v, ctx) && (n.setTag = true) && ok;
        else if (key == "layer") ok = Registry::Read(n.layer, v, ctx) && (n.setLayer = true) && ok;
        else if (key == "active") ok = Registry::Read(n.active, v, ctx) && (n.setActive = true) && ok;
        else if (key == "transform") ok = ParseTransform(v, n, ctx) && ok;
        else if (key == "template") {
            if (!v.is_string()) { ok = ctx.Error(std::string("expected a template path, got ") + detail::JsonTypeName(v)); continue; }
            const std::string nested = v.get<std::string>();
            if (!detail::CheckTemplateExists(nested, ctx)) { ok = false; continue; }
            // Only the path is kept: the file is known to exist, but it is not read until the part
            // is built.
            if (n.deferred) {
                n.deferredPath = nested;
                continue;
            }
            // Collected apart so that the nested template's own errors come before the one that
            // names it here.
            AssetErrors sub;
            n.instanceOf = Resources::LoadTemplate(nested, &sub);
            if (!n.instanceOf) {
                if (ctx.errors) ctx.errors->insert(ctx.errors->end(), sub.begin(), sub.end());
                ok = ctx.Error("nested template \"" + nested + "\" could not be loaded");
            }
        }
        else if (key == "components") {
            if (!v.is_array()) { ok = ctx.Error(std::string("expected an array, got ") + detail::JsonTypeName(v)); continue; }
            for (std::size_t i = 0; i < v.size(); ++i) {
                ReadContext::Scope si(ctx, i);
                ok = ParseComponent(v[i], n, ps) && ok;
            }
        } else if (key == "children") {
            if (!v.is_array()) { ok = ctx.Error(std::string("expected an array, got ") + detail::JsonTypeName(v)); continue; }
            for (std::size_t i = 0; i < v.size(); ++i) {
                ReadContext::Scope si(ctx, i);
                auto child = std::make_unique<TemplateNode>();
                // Must be set before ParseNode, which takes a node without a parent for the root
                // and refuses to defer it.
                child->parent = &n;
                ok = ParseNode(v[i], *child, ps, depth + 1) && ok;
                // The node lives on the heap, so pointers to it taken during parsing survive the
                // growth of this vector.
                n.children.push_back(std::move(child));
            }
        } else {
            ok = ctx.Error("unknown key \"" + key +
                           "\" (expected name, tag, layer, active, transform, template, deferred, components, children)");
        }
    }
    // An unnamed instance goes by the name of its template's root, so references can find it by
    // that name.
    if (n.instanceOf && !n.setName) n.name = n.instanceOf->root.name;
    // The file is unread, so the name comes from its path: "Weapon/UnitA" gives "UnitA". Without a
    // slash, npos + 1 wraps to 0 and the whole path is used.
    if (n.deferred && !n.setName) n.name = n.deferredPath.substr(n.deferredPath.rfind('/') + 1);
    return ok;
}

// Finds the node a reference names, from the root of the referring node's tree.
const TemplateNode* ResolveRefNode(const PendingRef& r, std::string& why) {
    const TemplateNode* root = TreeRoot(r.from);
    if (!root) { why = "reference outside a template"; return nullptr; }
    const TemplateNode* target = root->FindPath(r.refPath);
    const char* where = IsSceneRoot(root) ? "this scene" : "this template";
    if (!target) { why = "no object \"" + r.refPath + "\" in " + where; return nullptr; }
    // An empty or "." path lands on the scene's root, which has no object to bind to.
    if (IsSceneRoot(target)) { why = "a scene reference must name an object (\"Root/Child\")"; return nullptr; }
    return target;
}

bool NodeHasComponent(const TemplateNode& n, const PendingRef& r) {
    // Stands for the Transform an object has without its file listing one. It counts only while no
    // listed component is itself a Transform.
    Transform plain;
    bool replaced = false;
    // Follows the chain of nested templates: an instance carries the components of its template's
    // root, and of that root's own template, besides those listed here.
    for (const TemplateNode* k = &n; k; k = k->instanceOf ? &k->instanceOf->root : nullptr) {
        for (auto& e : k->components) {
            const Component* c = e.checked.get();
            std::unique_ptr<Component> made;
            // Without a scratch instance a temporary one is made, just to test its type; `made`
            // keeps it alive for this round.
            if (!c) c = (made = e.type->makeComponent()).get();
            if (dynamic_cast<const Transform*>(c)) replaced = true;
            if (r.isA(c)) return true;
        }
    }
    return !replaced && r.isA(&plain);
}

}  // namespace

// Takes the JSON by value because the components move their parts out of it.
std::shared_ptr<const TemplateAsset> ParseTemplate(Json json, const std::string& path, const std::string& file,
                                                   bool isScene, AssetErrors& errors) {
    auto asset = std::make_shared<TemplateAsset>();
    asset->path = path;
    asset->file = file;
    asset->isScene = isScene;
    ParseState ps{asset.get(), {}, {}};
    ps.ctx.file = file;
    ps.ctx.errors = &errors;
    ps.ctx.refs = &ps.refs;
    // The caller's list may already hold errors, so success is judged by growth and not by
    // emptiness.
    const std::size_t before = errors.size();
    bool ok = true;
    if (isScene) {
        TemplateNode& root = asset->root;
        root.name = "";
        // ParseNode does not run for a scene's root, and IsSceneRoot depends on this pointer.
        root.asset = asset.get();
        if (!json.is_object()) {
            ok = ps.ctx.Error(std::string("expected a scene object {\"objects\": [...]}, got ") + detail::JsonTypeName(json));
        } else {
            for (auto it = json.begin(); it != json.end(); ++it) {
                ReadContext::Scope s(ps.ctx, it.key());
                if (it.key() != "objects") { ok = ps.ctx.Error("unknown key \"" + it.key() + "\" (expected objects)"); continue; }
                if (!it->is_array()) { ok = ps.ctx.Error(std::string("expected an array, got ") + detail::JsonTypeName(*it)); continue; }
                for (std::size_t i = 0; i < it->size(); ++i) {
                    ReadContext::Scope si(ps.ctx, i);
                    auto child = std::make_unique<TemplateNode>();
                    child->parent = &root;
                    ok = ParseNode((*it)[i], *child, ps, 1) && ok;
                    root.children.push_back(std::move(child));
                }
            }
        }
    } else {
        auto slash = path.rfind('/');
        // The default is the last part of the path. It is set before parsing so that a "name" key,
        // or the name of a nested template, can replace it.
        asset->root.name = slash == std::string::npos ? path : path.substr(slash + 1);
        ok = ParseNode(json, asset->root, ps, 0);
    }
    // Internal references: the target must exist and carry the referenced component.
    for (auto& r : ps.refs) {
        std::string why;
        const TemplateNode* target = ResolveRefNode(r, why);
        if (!target) { errors.push_back({r.file, r.jsonPath, why}); ok = false; continue; }
        // A reference without isA is to the object itself, so finding the node is enough.
        if (r.isA && !NodeHasComponent(*target, r)) {
            errors.push_back({r.file, r.jsonPath, "object \"" + r.refPath + "\" has no component " + r.typeName});
            ok = false;
        }
    }
    if (!ok || errors.size() != before) return nullptr;
    return asset;
}

// ---- building ----

namespace {

// The bookkeeping for one tree. Each nested template gets its own, so its references cannot reach
// nodes outside it.
struct BuildState {
    std::shared_ptr<const void> owner;  // keeps the asset alive for the nodes handed to objects
    // In block-pool memory: the map of one build is given back for the next.
    std::unordered_map<const TemplateNode*, GameObject*, std::hash<const TemplateNode*>, std::equal_to<const TemplateNode*>,
                       BlockPoolAllocator<std::pair<const TemplateNode* const, GameObject*>>>
        built;
    std::vector<PendingRef> refs;
    AssetErrors errors;
};

// Declared early because BuildNode resolves each nested template as soon as it is built.
void ResolveRefs(BuildState& bs);

// A deferred part met by a build: where it goes and what it is.
struct DeferredPart {
    Ref<GameObject> parent{};
    int index = 0;  // its place among the parent's children
    std::shared_ptr<const TemplateNode> node{};
    // A root object of a scene: it goes `index` places after the root built before it (`after`),
    // or at `place` among the roots when that one has gone or left the scene. The scene is still
    // there while one of the roots built with it is in it (else the part is dropped).
    Scene* scene = nullptr;
    Ref<GameObject> after{};
    int place = 0;
    std::shared_ptr<const std::vector<Ref<GameObject>>> sceneRoots{};
};

struct DeferredState {
    std::vector<DeferredPart> pending;
    std::vector<std::pair<OwnerToken, std::function<void()>>> waiting;
    // True while BuildDeferred works, so that a call from a callback or a waking object returns at
    // once.
    bool building = false;
};

DeferredState& Deferred() {
    static DeferredState d;
    return d;
}

// `instance`: the nested template built at this node (its own, or the deferred one now read).
GameObject* BuildNode(const TemplateNode& n, Transform* parent, Scene* scene, BuildState& bs,
                      const std::shared_ptr<const TemplateAsset>* instance = nullptr) {
    GameObject* go = nullptr;
    std::shared_ptr<const TemplateAsset> read;
    // A template handed in by BuildDeferred goes first, then the one loaded during parsing; a
    // deferred path is read only when neither is there.
    if (!instance && n.instanceOf) instance = &n.instanceOf;
    // A deferred part copied on its own: its template is read now.
    if (!instance && n.deferred && (read = Resources::LoadTemplate(n.deferredPath, &bs.errors))) instance = &read;
    // A deferred template that failed to load just above leaves this null: its errors are in
    // bs.errors, and the node becomes a plain object.
    if (instance) {
        // The nested template is a tree of its own: its references resolve inside it.
        BuildState nested;
        nested.owner = *instance;
        go = BuildNode((*instance)->root, parent, scene, nested);
        // Has to happen here, as the map from nested nodes to objects ends with this block.
        ResolveRefs(nested);
        bs.errors.insert(bs.errors.end(), nested.errors.begin(), nested.errors.end());
        Transform* t = go->transform();
        // From here on the outer node's values replace the template's, but only where its file
        // gave them.
        if (n.setName) go->SetName(n.name);
        if (n.setTag) go->SetTag(n.tag);
        if (n.setLayer) go->SetLayer(n.layer);
        if (n.setPosition) t->SetLocalPosition(n.position);
        if (n.setRotation) t->SetLocalEulerAngles(n.rotation);
        if (n.setScale) t->SetLocalScale(n.scale);
        // Passed on both ways, because an instance may switch on a root that its template leaves
        // inactive.
        if (n.setActive) go->SetActive(n.active);
    } else {
        go = GameObject::Create(n.name, parent, scene);
        go->SetTag(n.tag);
        go->SetLayer(n.layer);
        Transform* t = go->transform();
        t->SetLocalPosition(n.position);
        t->SetLocalEulerAngles(n.rotation);
        t->SetLocalScale(n.scale);
        if (!n.active) go->SetActive(false);
    }
    // The pointer shares ownership of the asset while pointing at the node, so the node outlives a
    // cleared cache. For an instance this runs after the inner call has set the template's root,
    // so a later clone includes the overrides made here.
    go->SetTemplateNode(std::shared_ptr<const TemplateNode>(bs.owner, &n));
    // Entered before the components are added, so that the exception handlers can find a
    // half-built root. An instance is entered under the outer node too, which lets references in
    // the outer file reach it.
    bs.built[&n] = go;
    // The file and path strings of the read are kept from one component to the next (a build
    // started while one is read finds them taken and uses its own).
    thread_local std::string keptFile, keptPath;
    for (auto& e : n.components) {
        Component* c = go->AddComponentPtr(e.type->makeComponent());
        ReadContext ctx;
        ctx.file.swap(keptFile);
        ctx.path.swap(keptPath);
        if (n.asset) ctx.file.assign(n.asset->file);
        else ctx.file.clear();
        ctx.path.assign(e.jsonPath);
        ctx.errors = &bs.errors;
        ctx.refs = &bs.refs;
        ctx.building = true;
        ctx.node = &n;
        // Fills the new component from the scratch instance checked in parsing; its references are
        // collected afresh in bs.refs, to be bound to this build's objects.
        CopyFields(*e.type, c, e.checked.get(), e.fields, e.plan, ctx, {"type", "enabled"});
        keptFile.swap(ctx.file);
        keptPath.swap(ctx.path);
        if (!e.enabled) c->SetEnabled(false);
    }
    // Counts the parts queued so far, which childCount() cannot see. For A, deferred B, C,
    // deferred D on an object with no other children, B gets 1 + 0 = 1 and D gets 2 + 1 = 3, their
    // places in the file.
    int deferred = 0;
    for (auto& child : n.children) {
        if (!child->deferred) {
            BuildNode(*child, go->transform(), nullptr, bs);
            continue;
        }
        Deferred().pending.push_back({.parent = go,
                                      .index = go->transform()->childCount() + deferred++,
                                      .node = std::shared_ptr<const TemplateNode>(bs.owner, child.get())});
    }
    return go;
}

void ResolveRefs(BuildState& bs) {
    for (auto& r : bs.refs) {
        std::string why;
        const TemplateNode* target = ResolveRefNode(r, why);
        if (!target) { bs.errors.push_back({r.file, r.jsonPath, why}); continue; }
        auto it = bs.built.find(target);
        // The search starts at the root of the file's tree, but when only a part of it is copied,
        // the target may not have been built. The reference is reported and the others go on.
        if (it == bs.built.end()) {
            bs.errors.push_back({r.file, r.jsonPath, "\"" + r.refPath + "\" lies outside the copied object; left empty"});
            continue;
        }
        GameObject* go = it->second;
        if (!r.isA) { r.bind(go); continue; }
        Component* found = nullptr;
        // The first living match in component order is taken.
        for (auto& c : go->components())
            if (!c->IsDestroyed() && r.isA(c.get())) { found = c.get(); break; }
        if (found) r.bind(found);
        else bs.errors.push_back({r.file, r.jsonPath, "object \"" + r.refPath + "\" has no component " + r.typeName});
    }
    // Bound references are dropped, so a second call on the same state does nothing.
    bs.refs.clear();
}

// Only passes the errors on: an object with an unbound reference is still returned to the caller.
void Finish(BuildState& bs, AssetErrors* errors) {
    if (bs.errors.empty()) return;
    if (errors) errors->insert(errors->end(), bs.errors.begin(), bs.errors.end());
    else Resources::Report(bs.errors);
}

}  // namespace

namespace {

void Fail(AssetErrors* errors, AssetError e) {
    if (errors) errors->push_back(std::move(e));
    else Resources::Report({std::move(e)});
}

GameObject* BuildTree(const std::shared_ptr<const TemplateNode>& node, Transform* parent, Scene* scene,
                      const Vec3* worldPosition, AssetErrors* errors) {
    if (!node) return nullptr;
    if (IsSceneRoot(node.get())) {
        Fail(errors, {node->asset->file, "", "a whole scene cannot be instantiated as one object"});
        return nullptr;
    }
    BuildState bs;
    bs.owner = node;
    World::BeginBatch();
    GameObject* root = nullptr;
    try {
        root = BuildNode(*node, parent, scene, bs);
        // The position is set before the batch closes, so the tree is in place when World takes it
        // over.
        if (worldPosition) root->transform()->SetPosition(*worldPosition);
        ResolveRefs(bs);
    } catch (const std::exception& e) {
        // Never leave the batch open or half a tree behind.
        bs.errors.push_back({node->asset ? node->asset->file : "", node->jsonPath, std::string("build failed: ") + e.what()});
        // If BuildNode threw, root was never assigned, but the map may already hold the object.
        if (!root)
            if (auto it = bs.built.find(node.get()); it != bs.built.end()) root = it->second;
        if (root) World::DestroyImmediate(root);
        root = nullptr;
    }
    // Reached with or without an exception, so each BeginBatch has its end; after a failure root
    // is null.
    World::EndBatch(root);
    Finish(bs, errors);
    return root;
}

}  // namespace

GameObject* InstantiateNode(const std::shared_ptr<const TemplateNode>& node, Transform* parent, Scene* scene,
                            AssetErrors* errors) {
    return BuildTree(node, parent, scene, nullptr, errors);
}

namespace {

GameObject* FromRef(const TemplateRef& ref, Transform* parent, const Vec3* worldPosition, AssetErrors* errors) {
    if (ref.empty()) {
        Fail(errors, {"", "", "Instantiate: empty template reference"});
        return nullptr;
    }
    // With no error list, a template that has failed before gives null silently, since its errors
    // were delivered the first time.
    auto asset = Resources::LoadTemplate(ref.path(), errors);
    if (!asset) return nullptr;
    // Points at the root node while sharing ownership of the whole asset.
    return BuildTree(std::shared_ptr<const TemplateNode>(asset, &asset->root), parent, nullptr, worldPosition, errors);
}

}  // namespace

GameObject* Instantiate(const TemplateRef& ref, Transform* parent, AssetErrors* errors) {
    return FromRef(ref, parent, nullptr, errors);
}

GameObject* Instantiate(const std::string& templatePath, Transform* parent, AssetErrors* errors) {
    return FromRef(TemplateRef(templatePath), parent, nullptr, errors);
}

GameObject* Instantiate(const char* templatePath, Transform* parent, AssetErrors* errors) {
    return FromRef(TemplateRef(templatePath), parent, nullptr, errors);
}

GameObject* Instantiate(const TemplateRef& ref, Vec3 worldPosition, Transform* parent) {
    return FromRef(ref, parent, &worldPosition, nullptr);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, AssetErrors* errors) {
    if (!original || original->IsDestroyed()) {
        Fail(errors, {"", "", "Instantiate: the original object is null or destroyed"});
        return nullptr;
    }
    if (!original->templateNode()) {
        Fail(errors, {"", "", "Instantiate: \"" + original->name() + "\" was not made from a template and cannot be cloned"});
        return nullptr;
    }
    // The copy is made from the template node and not from the live object, so changes made to the
    // original since it was built are not carried over.
    return BuildTree(original->templateNode(), parent, nullptr, nullptr, errors);
}

GameObject* TemplateRef::Instantiate(Transform* parent) const { return engine::Instantiate(*this, parent); }

bool HasDeferred() { return !Deferred().pending.empty(); }

// With nothing queued, fn runs before this returns, so a caller must be ready for that. Otherwise
// it waits for the next BuildDeferred, and is skipped if the owner is gone by then.
void WhenDeferredBuilt(const Component* owner, std::function<void()> fn) {
    if (!fn) return;
    if (!HasDeferred()) {
        fn();
        return;
    }
    Deferred().waiting.emplace_back(OwnerToken(owner), std::move(fn));
}

int BuildDeferred() {
    auto& d = Deferred();
    // Waits while a batch is open, because the roots made here are woken through batches of their
    // own.
    if (d.pending.empty() || d.building || World::InBatch()) return 0;
    d.building = true;
    std::vector<DeferredPart> parts;
    // The queue is emptied first because building a part may queue deferred parts inside it, and
    // adding to the vector being walked would invalidate p.
    parts.swap(d.pending);
    std::vector<GameObject*> roots;
    World::BeginBatch();
    for (auto& p : parts) {
        GameObject* parent = p.parent.get();
        GameObject* after = p.after.get();
        auto inScene = [&](const Ref<GameObject>& r) { return r && r->scene() == p.scene; };
        // A part is dropped when its surroundings are gone: the parent object, or for a scene part
        // the last of the roots built with it. p.scene may no longer exist by now, so it is only
        // compared until a living root proves that it does.
        if (p.scene ? std::none_of(p.sceneRoots->begin(), p.sceneRoots->end(), inScene) : !parent) continue;
        if (after && after->scene() != p.scene) after = nullptr;
        AssetErrors errors;
        auto instance = Resources::LoadTemplate(p.node->deferredPath, &errors);
        if (!instance) {
            errors.push_back({p.node->asset ? p.node->asset->file : "", p.node->jsonPath,
                              "deferred template \"" + p.node->deferredPath + "\" could not be loaded"});
            Resources::Report(errors);
            continue;
        }
        BuildState bs;
        bs.owner = p.node;
        GameObject* go = nullptr;
        try {
            if (p.scene) {
                go = BuildNode(*p.node, nullptr, p.scene, bs, &instance);
                ResolveRefs(bs);
                // The index tells apart parts queued behind the same root: with that root at 2,
                // index 0 goes to 3 and index 1 to 4.
                const int at = after ? after->transform()->GetSiblingIndex() + 1 + p.index : p.place;
                // Siblings may have gone since the part was queued. The new object is already
                // counted, so size - 1 is the last valid place.
                go->transform()->SetSiblingIndex(std::min(at, int(p.scene->rootObjects().size()) - 1));
            } else {
                go = BuildNode(*p.node, parent->transform(), nullptr, bs, &instance);
                ResolveRefs(bs);
                go->transform()->SetSiblingIndex(std::min(p.index, parent->transform()->childCount() - 1));
            }
            roots.push_back(go);
        } catch (const std::exception& e) {
            bs.errors.push_back({p.node->asset ? p.node->asset->file : "", p.node->jsonPath, std::string("build failed: ") + e.what()});
            // As in BuildTree, a part that threw midway is found through the map and destroyed;
            // the remaining parts are still built.
            if (!go)
                if (auto it = bs.built.find(p.node.get()); it != bs.built.end()) go = it->second;
            if (go) World::DestroyImmediate(go);
        }
        Finish(bs, nullptr);
    }
    World::EndBatch(nullptr);
    // Held as Refs because waking one root, or a callback below, may destroy another.
    std::vector<Ref<GameObject>> live(roots.begin(), roots.end());
    for (auto& r : live)
        if (GameObject* go = r.get()) {
            // An empty batch closed with a root hands just that tree over to be woken.
            World::BeginBatch();
            World::EndBatch(go);
        }
    // Moved out first, because a callback may register another one and change the list while it is
    // walked.
    auto waiting = std::move(d.waiting);
    d.waiting.clear();
    for (auto& [owner, fn] : waiting)
        if (owner.Alive()) fn();
    // Gathers the survivors again, so that StartTrees gets no pointer to a destroyed object.
    roots.clear();
    for (auto& r : live)
        if (GameObject* go = r.get()) roots.push_back(go);
    World::StartTrees(roots);
    // Must be cleared before the call below, which would otherwise return 0 and leave the inner
    // parts queued. The result adds up the surviving roots of all rounds.
    d.building = false;
    // Parts met while these were built (deferred parts inside them) come next.
    return int(roots.size()) + BuildDeferred();
}

void InstallDeferredBuilds() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Queued parts and callbacks belong to the world being reset and must not be built into the
    // next one.
    World::AddResetListener([] {
        Deferred().pending.clear();
        Deferred().waiting.clear();
    });
    // After the starts of the frame that built them, before physics and the updates.
    FrameLoop::AddHook(FramePhase::Physics, [] { BuildDeferred(); }, -1000);
}

// False means that the asset did not load or the build threw. Unbound references are reported, yet
// the scene counts as built.
bool BuildSceneFromAsset(Scene& scene, AssetErrors* errors) {
    auto asset = Resources::LoadScene(scene.name(), errors);
    if (!asset) return false;
    BuildState bs;
    bs.owner = asset;
    World::BeginBatch();
    std::vector<GameObject*> roots;
    bool ok = true;
    try {
        GameObject* last = nullptr;
        int deferred = 0;
        std::shared_ptr<std::vector<Ref<GameObject>>> built;
        for (auto& child : asset->root.children) {
            if (!child->deferred) {
                roots.push_back(last = BuildNode(*child, nullptr, &scene, bs));
                // The list is shared by the parts already queued, so roots built after them also
                // count as proof that the scene is still there.
                if (built) built->push_back(last);
                // Places are counted from the latest built root, so the count starts again with
                // each one.
                deferred = 0;
                continue;
            }
            // Made at the first deferred object, starting with the roots built so far. For A,
            // deferred B, deferred C, both come after A, with index 0 and 1 and fallback place 1
            // and 2.
            if (!built) built = std::make_shared<std::vector<Ref<GameObject>>>(roots.begin(), roots.end());
            Deferred().pending.push_back({.index = deferred,
                                          .node = std::shared_ptr<const TemplateNode>(bs.owner, child.get()),
                                          .scene = &scene,
                                          .after = last,
                                          .place = int(roots.size()) + deferred,
                                          .sceneRoots = built});
            ++deferred;
        }
        ResolveRefs(bs);
    } catch (const std::exception& e) {
        bs.errors.push_back({asset->file, "", std::string("build failed: ") + e.what()});
        // Removes the roots that were finished before the exception, so that no partial scene is
        // woken below.
        for (auto* r : roots) World::DestroyImmediate(r);
        roots.clear();
        ok = false;
    }
    World::EndBatch(nullptr);
    // Outside a scene load nobody else wakes the roots.
    if (!World::InBatch())
        for (auto* r : roots) {
            World::BeginBatch();
            World::EndBatch(r);
        }
    Finish(bs, errors);
    return ok;
}

}  // namespace engine
