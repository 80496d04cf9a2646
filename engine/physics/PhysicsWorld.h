#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class Collider2D;
class Rigidbody2D;

// The Box2D world behind Rigidbody2D / Collider2D / Physics2D (one per process).
// Runs in FramePhase::Physics: bodies follow transforms, contacts are updated, trigger
// callbacks are delivered. Dropped on World::Reset.
class PhysicsWorld {
public:
    static PhysicsWorld& Instance();

    void Register(Rigidbody2D* rb);
    void Unregister(Rigidbody2D* rb);
    void Register(Collider2D* c);
    void Unregister(Collider2D* c);

    void SyncTransforms();
    void Simulate();
    bool IsTouching(const Collider2D* a, const Collider2D* b) const;
    void LayerMatrixChanged();

    struct Impl;
    Impl& impl() { return *impl_; }

    // Diagnostics.
    std::size_t BodyCount() const;
    std::size_t TouchingPairCount() const;

private:
    PhysicsWorld();
    void Reset();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
