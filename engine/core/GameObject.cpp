/*
 * Builds game objects, attaches their components and finds objects by name or tag. Each object
 * owns its components in a list with a parallel list of their dynamic types; slot 0 of both holds
 * the transform, so the two must change together. Creation, activation, retagging and new
 * components are passed on to World, which also supplies the walks and the tag index that the
 * look-ups read.
 */
#include "engine/core/GameObject.h"

#include <cstdio>

#include "engine/core/World.h"

namespace engine {

// The transform is wired by hand, without World::ComponentAdded, since the object reaches World
// only later through Register.
GameObject::GameObject() {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    t->transform_ = t.get();
    t->lacks_ |= Component::kLacksTriggers;
    transform_ = t.get();
    components_.push_back(std::move(t));
    componentTypes_.push_back(&typeid(Transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent, Scene* scene) {
    std::unique_ptr<GameObject> go(new GameObject());
    go->SetName(name);
    GameObject* raw = go.get();
    World::Register(std::move(go), parent, scene);
    return raw;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value || IsDestroyed()) return;
    activeSelf_ = value;
    World::RefreshActive(this);
}

void GameObject::Prefetch(bool components) const {
    // Two steps: the short form fetches the component list that the long form then has to read to
    // find each component.
    if (!components) {
        __builtin_prefetch(this);
        __builtin_prefetch(reinterpret_cast<const char*>(this) + 64);
        __builtin_prefetch(reinterpret_cast<const char*>(this) + 128);
        __builtin_prefetch(components_.data());
        __builtin_prefetch(componentTypes_.data());
        return;
    }
    // A component's flags and its hooks lie apart in it.
    for (const auto& c : components_) {
        const char* at = reinterpret_cast<const char*>(c.get());
        __builtin_prefetch(at);
        __builtin_prefetch(at + 64);
        __builtin_prefetch(at + 128);
    }
}

Component* GameObject::AddComponentPtr(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The type is known only at run time here, so a cast picks the path AddComponent picks at
    // compile time.
    if (dynamic_cast<Transform*>(raw)) ReplaceTransform(std::move(c));
    else AttachComponent(std::move(c));
    return raw;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    if (IsDestroyed()) {
        std::fprintf(stderr, "engine: component added to a destroyed object \"%s\"\n", name().c_str());
    }
    c->gameObject_ = this;
    c->transform_ = transform_;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // Must be the dynamic type, not Component: Cast hands it to MemoCast as the key for remembered
    // offsets.
    componentTypes_.push_back(&typeid(*raw));
    ++componentsVersion_;
    if (!IsDestroyed()) World::ComponentAdded(raw);
}

// Swaps a new transform into slot 0 while keeping local pose, parent and children. Parent and
// child links are redirected before the old one is destroyed; the parent's entry is overwritten in
// place, which preserves sibling order.
void GameObject::ReplaceTransform(std::unique_ptr<Component> c) {
    auto* t = static_cast<Transform*>(c.get());
    Transform* old = transform_;
    t->gameObject_ = this;
    t->localPosition_ = old->localPosition_;
    t->localEuler_ = old->localEuler_;
    t->localScale_ = old->localScale_;
    t->parent_ = old->parent_;
    t->children_ = old->children_;
    for (auto* child : t->children_) child->parent_ = t;
    if (t->parent_) {
        for (auto*& sibling : t->parent_->children_)
            if (sibling == old) sibling = t;
    }
    transform_ = t;
    componentTypes_[0] = &typeid(*t);
    components_[0] = std::move(c);  // the old transform goes away with its last use
    // Components cache this pointer, so each copy must follow, including the new transform's own.
    for (auto& comp : components_) comp->transform_ = t;
    ++componentsVersion_;
    t->MarkDirty();
    World::ComponentAdded(t);
}

GameObject* GameObject::Find(const std::string& name) {
    GameObject* found = nullptr;
    World::ForEachObjectUntil([&](GameObject* g) {
        if (g->name() == name) { found = g; return true; }
        return false;
    }, false);
    return found;
}

void GameObject::SetTag(std::string t) { World::Retag(this, std::move(t)); }

namespace {

// Live and active, and no object above it waiting for its deferred destroy.
bool Findable(const GameObject* g) {
    if (!g->activeInHierarchy()) return false;
    // Starts at the object's own transform, so its own pending destroy counts too; a still active
    // child under a dying parent is left out.
    for (const Transform* t = g->transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroyed() || t->gameObject()->IsDestroyPending()) return false;
    return true;
}

constexpr std::string_view kUntagged = "Untagged";

}  // namespace

GameObject* GameObject::FindWithTag(std::string_view tag) {
    if (tag == kUntagged) {
        // Not indexed: nearly everything carries it.
        GameObject* found = nullptr;
        World::ForEachObjectUntil([&](GameObject* g) {
            if (g->tag_ == tag) { found = g; return true; }
            return false;
        }, false);
        return found;
    }
    // A null list means no match; otherwise the first findable object in the index's order wins.
    if (const auto* tagged = World::TaggedObjects(tag))
        for (auto* g : *tagged)
            if (Findable(g)) return g;
    return nullptr;
}

void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    out.clear();
    if (tag == kUntagged) {
        World::ForEachObject([&](GameObject* g) {
            if (g->tag_ == tag) out.push_back(g);
        }, false);
        return;
    }
    if (const auto* tagged = World::TaggedObjects(tag))
        for (auto* g : *tagged)
            if (Findable(g)) out.push_back(g);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    FindGameObjectsWithTag(tag, out);
    return out;
}

}  // namespace engine
