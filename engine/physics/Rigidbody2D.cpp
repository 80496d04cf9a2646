/*
 * Registers a body with PhysicsWorld in Awake, takes it out on destruction, and reads and writes
 * placement straight through the transform, keeping no copy here.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() { Unregister(); }

// slot_ starts at -1, so a body that never woke is left alone here.
void Rigidbody2D::Unregister() {
    if (slot_ >= 0) PhysicsWorld::Instance().Unregister(this);
}

void Rigidbody2D::Awake() {
    PhysicsWorld::Instance().Register(this);
    AddDestroyCallback([this] { Unregister(); });
}

Vec2 Rigidbody2D::position() const { return transform()->position().xy(); }
float Rigidbody2D::rotation() const { return transform()->rotationZ(); }

void Rigidbody2D::MovePosition(Vec2 p) {
    Vec3 cur = transform()->position();
    transform()->SetPosition({p.x, p.y, cur.z});
}

void Rigidbody2D::MoveRotation(float degrees) { transform()->SetRotationZ(degrees); }

std::vector<Collider2D*> Rigidbody2D::GetAttachedColliders() const {
    std::vector<Collider2D*> out;
    // The search also finds colliders under a nested body, hence the check.
    for (auto* c : gameObject()->GetComponentsInChildren<Collider2D>(true))
        if (c->attachedRigidbody() == this) out.push_back(c);
    return out;
}

}  // namespace engine
