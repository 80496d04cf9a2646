#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class Collider2D;
class Rigidbody2D;

// The contact world behind Rigidbody2D / Collider2D / Physics2D (one per process), on Box2D's
// dynamic trees and shapes. Runs in FramePhase::Physics: colliders follow their transforms,
// contacts are found (per layer: a layer that others query sits in a tree, the other side looks
// itself up in it; layers that never touch themselves never search each other), trigger
// callbacks are delivered. Dropped on World::Reset.
//
// Delivery: for each pair of overlapping colliders, OnTriggerEnter2D the first update they
// overlap, OnTriggerStay2D every later update, OnTriggerExit2D the update they stop (also when
// one is disabled, deactivated or its body stops being simulated). Each call goes to every
// enabled behaviour of the collider's object and, when the collider belongs to a rigid body on
// a parent, of the body's object too; `other` is the other collider. Once a collider stops
// taking part, even in the middle of a delivery, it gets no further enter or stay. When a
// collider is destroyed, its partners get OnTriggerExit2D at the end of that frame (after the
// deferred destroys) with the destroyed collider as `other`: it reads IsDestroyed() and must not
// be kept. (Colliders destroyed between frames: in the next physics update.)
class PhysicsWorld {
public:
    static PhysicsWorld& Instance();

    void Register(Rigidbody2D* rb);
    void Unregister(Rigidbody2D* rb);
    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Forget(Collider2D* c);

    void SyncTransforms();
    void Simulate();
    bool IsTouching(const Collider2D* a, const Collider2D* b) const;
    void LayerMatrixChanged();

    struct Impl;
    Impl& impl() { return *impl_; }

    // Diagnostics.
    std::size_t BodyCount() const;
    std::size_t TouchingPairCount() const;
    // A layer's look-ups into another's tree go through a grid once both have this many
    // colliders (the pairs and their order are the same either way).
    void SetGridMinimum(std::size_t colliders);
    std::size_t GridMinimum() const;

private:
    PhysicsWorld();
    void Reset();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
