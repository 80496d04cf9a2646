#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/OwnedWork.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;

// A piece of behaviour on a GameObject, with the usual lifecycle:
// Awake (on creation, or first activation of an inactive object), OnEnable, Start (before the
// first Update), Update, LateUpdate, OnDisable, OnDestroy, trigger and application callbacks.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return transform_; }

    // Behaviour enable flag. Transform and other non-behaviours ignore it.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    bool HasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }

    // Convenience look-ups on the owning object.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    // Routines owned by this component; they stop when the object is deactivated or the
    // component destroyed. `StartRoutine` needs engine/task/Routine.h, which defines
    // StartOwnedRoutine(Component&, Routine) (found by argument-dependent lookup).
    template <class R> auto StartRoutine(R routine) { return StartOwnedRoutine(*this, std::move(routine)); }
    void StopAllRoutines() {
        if (work_) work_->StopAll();
    }
    // The owned work slot (made by its module on first use).
    OwnedWork* ownedWork() const { return work_.get(); }
    void SetOwnedWork(std::unique_ptr<OwnedWork> work) { work_ = std::move(work); }

    // Lifecycle, overridden by behaviours. The base Update and LateUpdate only note that the
    // component has none, which takes it out of that phase's per-frame list for good: an
    // override never calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { lacks_ |= kLacksUpdate; }
    virtual void LateUpdate() { lacks_ |= kLacksLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The base trigger callbacks note that the component has none, so the physics world stops
    // calling them (as with Update, an override never calls them).
    virtual void OnTriggerEnter2D(Collider2D* other) { lacks_ |= kLacksTriggerEnter; }
    virtual void OnTriggerStay2D(Collider2D* other) { lacks_ |= kLacksTriggerStay; }
    virtual void OnTriggerExit2D(Collider2D* other) { lacks_ |= kLacksTriggerExit; }
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}

    // Whether this component takes part in per-frame calls at all (Transform and data holders do not).
    virtual bool IsBehaviour() const { return true; }
    // Start order among the components starting in the same frame: lower first, scene order
    // among equals (default 0).
    virtual int ExecutionOrder() const { return 0; }

    // A small tag its module sets so that walks over components tell kinds apart without a
    // cast (0: none).
    unsigned kindTag() const { return kindTag_; }

    // Trigger callbacks known to be missing (bits kLacksTrigger*): all of them for a component
    // that is no behaviour, one once its base version has run.
    static constexpr std::uint8_t kLacksTriggerEnter = 4, kLacksTriggerStay = 8, kLacksTriggerExit = 16;
    static constexpr std::uint8_t kLacksTriggers = kLacksTriggerEnter | kLacksTriggerStay | kLacksTriggerExit;
    std::uint8_t lacksTriggers() const { return lacks_ & kLacksTriggers; }

protected:
    void SetKindTag(unsigned tag) { kindTag_ = tag; }

private:
    friend class GameObject;
    friend class World;
    static constexpr std::uint8_t kLacksUpdate = 1, kLacksLateUpdate = 2;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // its object's transform, kept here by the object
    std::uint32_t seq_ = 0;          // attach order (scene order among one object's components)
    int listAt_[3] = {-1, -1, -1};   // place in the per-frame lists of starts, updates, late updates
    int leftAt_[3] = {-1, -1, -1};   // the slot it last left in each list (a hole until the next merge)
    unsigned kindTag_ = 0;
    std::uint8_t lacks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and OnDisable not yet
    std::unique_ptr<OwnedWork> work_;
};

}  // namespace engine
