#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/CastMemo.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
struct TemplateNode;

class GameObject : public Object {
public:
    // Creates an object at the root of `scene` (the active scene when null), or under `parent`.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr,
                              Scene* scene = nullptr);

    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string t);
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    // Asks the memory for what switching this object on reads first: its transform and
    // components (`components` false: only the object itself and its component list). A hint
    // for an object about to be used; changes nothing.
    void Prefetch(bool components) const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        if constexpr (std::is_base_of_v<Transform, T>) {
            ReplaceTransform(std::move(c));
        } else {
            AttachComponent(std::move(c));
        }
        return raw;
    }
    // Adds an already built component (used by the template loader).
    Component* AddComponentPtr(std::unique_ptr<Component> c);

    template <class T> T* GetComponent() const {
        for (std::size_t i = 0; i < components_.size(); ++i)
            if (auto* t = Cast<T>(i)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents<T>(out);
        return out;
    }
    // The same into a buffer the caller keeps (cleared first).
    template <class T> void GetComponents(std::vector<T*>& out) const {
        out.clear();
        for (std::size_t i = 0; i < components_.size(); ++i)
            if (auto* t = Cast<T>(i)) out.push_back(t);
    }
    // The object itself first, then its children depth-first (parents before children).
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transform_->children()) {
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // The same into a buffer the caller keeps (cleared first): no allocation once it has grown.
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        CollectInChildren<T>(out, includeInactive);
    }
    // The object itself first, then its parents upwards.
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->transform_->parent() ? g->transform_->parent()->gameObject() : nullptr)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    // Kept in block-pool memory, like the objects themselves.
    using ComponentList = std::vector<std::unique_ptr<Component>, BlockPoolAllocator<std::unique_ptr<Component>>>;
    const ComponentList& components() const { return components_; }
    // Changes whenever a component is attached or taken off the list.
    std::uint32_t componentsVersion() const { return componentsVersion_; }

    // Template node this object was built from (set by the asset loader), used by cloning.
    const std::shared_ptr<const TemplateNode>& templateNode() const { return templateNode_; }
    void SetTemplateNode(std::shared_ptr<const TemplateNode> n) { templateNode_ = std::move(n); }

    // Look-ups across the open scenes (live, active objects only, in scene order). Tags are
    // indexed: a look-up by tag reads only the objects that carry it.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // The same into a buffer the caller keeps (cleared first): no allocation once it has grown.
    static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

private:
    friend class World;
    friend class Transform;
    friend class Component;
    GameObject();
    void AttachComponent(std::unique_ptr<Component> c);
    void ReplaceTransform(std::unique_ptr<Component> t);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (std::size_t i = 0; i < components_.size(); ++i)
            if (auto* t = Cast<T>(i)) out.push_back(t);
        for (auto* child : transform_->children()) child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }
    // Component i as a T when it is one and not destroyed; the types kept beside the list spare
    // reading components of other types.
    template <class T> T* Cast(std::size_t i) const {
        Component* c = components_[i].get();
        T* t = MemoCast<T>(c, componentTypes_[i]);
        return t && !c->IsDestroyed() ? t : nullptr;
    }

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool awakeDone_ = false;  // components awoken at least once
    std::uint64_t order_ = 0;  // key of its place in scene order (World keeps it)
    int tagAt_ = -1;           // place among the objects of its tag (World's index)
    std::uint32_t componentsVersion_ = 0;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    ComponentList components_;
    // Beside components_: their dynamic types.
    std::vector<const std::type_info*, BlockPoolAllocator<const std::type_info*>> componentTypes_;
    std::shared_ptr<const TemplateNode> templateNode_;
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return gameObject_->GetComponentsInChildren<T>(inc);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace engine
