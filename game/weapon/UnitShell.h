#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/unit/UnitBase.h"
#include "game/tables/IDeliveryShellParameter.h"

namespace engine {
class Collider2D;
class Component;
class GameObject;
}

namespace App {

class IActionShell;

// A player shell in flight: its lifetime and its hits. One shell action (chosen by the shell
// type) moves and shapes it.
class UnitShell : public UnitBase, public IDeliveryShellParameter {
public:
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;

    void SetDelivaryShellParameter(const ShellParameterPtr& param) override {
        if (_ShellParam != param) _ShellParam = param;
    }

    const ShellParameterPtr& ShellParam() const { return _ShellParam; }
    float Life() const { return _Life; }
    int HitID() const { return _HitID; }

    // Damages whatever receives damage on `other`'s rigid body.
    void ApplyDamage(engine::Collider2D* other);

    // Asks the memory for what firing this shell reads: with `pieces` false its own fields past
    // the component's first lines, with `pieces` true what they point to (its orders, sprite
    // handle and action list). A hint for a shell about to be fired; changes nothing.
    void Prefetch(bool pieces) const;

protected:
    void Setup() override;
    void Activated() override;
    void PreInvalidation() override;

private:
    bool IsLasting() const;
    int NewHitId();
    void FinishActions();
    // The actions of the shell and its children, in tree order; collected again only when an
    // object of the tree or its components have changed since.
    void CollectActions();
    bool ActionsCurrent() const;

    ShellParameterPtr _ShellParam;
    float _Life = 0.f;
    int _HitID = 0;
    float _IntervalHit = 0.f;
    struct Action {
        engine::Component* owner = nullptr;
        IActionShell* action = nullptr;
    };
    struct Stamp {
        engine::GameObject* go;
        engine::Ref<engine::GameObject> ref;  // one at the same address may be another
        std::uint32_t version;
    };
    std::vector<Action> actions_;  // kept for its capacity
    bool collected_ = false;
    std::uint32_t rootVersion_ = 0;  // the shell object's own components when collected
    std::vector<Stamp> stamps_;      // the children they were collected from, in tree order
};

}  // namespace App
