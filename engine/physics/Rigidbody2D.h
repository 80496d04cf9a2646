#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// A physics body that follows its transform: the engine places it each frame, nothing moves it
// by forces. Dynamic and Kinematic bodies touch every other body; a Static body touches only
// non-static ones (two static bodies never report contacts). Colliders on this object and on
// its children (down to the next Rigidbody2D) belong to it.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;
    bool IsBehaviour() const override { return false; }

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D t) { bodyType_ = t; }
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

    // Off: the body and its colliders take no part in contacts or queries.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool v) { simulated_ = v; }

    // World placement (of the transform).
    Vec2 position() const;
    float rotation() const;
    // Moves the transform (there is no interpolation: the body is where its transform is).
    void MovePosition(Vec2 p);
    void MoveRotation(float degrees);

    // Colliders currently attached (nearest body on their object or parents is this one).
    std::vector<Collider2D*> GetAttachedColliders() const;

    void Awake() override;

private:
    friend class PhysicsWorld;
    void Unregister();
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    int slot_ = -1;
};

}  // namespace engine
