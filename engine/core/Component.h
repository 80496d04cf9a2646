#pragma once
#include <memory>
#include <string>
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
    Transform* transform() const;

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
    bool CompareTag(const std::string& t) const;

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

    // Lifecycle, overridden by behaviours.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerStay2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}

    // Whether this component takes part in per-frame calls at all (Transform and data holders do not).
    virtual bool IsBehaviour() const { return true; }
    // Start order among the components starting in the same frame: lower first, scene order
    // among equals (default 0).
    virtual int ExecutionOrder() const { return 0; }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and OnDisable not yet
    std::unique_ptr<OwnedWork> work_;
};

}  // namespace engine
