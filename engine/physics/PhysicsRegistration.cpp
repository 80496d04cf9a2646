/*
 * Registers the rigid body and the three collider types by name, with the names of their enum
 * values and their property fields. Each field pairs a name with a lambda that calls the
 * component's own setter, so a value applied this way gets the same checks as one set from code
 * and raises a collider's geometry version when the shape changes.
 */
#include "engine/physics/PhysicsRegistration.h"

#include "engine/assets/PropertyField.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void RegisterPhysicsComponents() {
    Registry::Enum<RigidbodyType2D>("RigidbodyType2D", {{"Dynamic", RigidbodyType2D::Dynamic},
                                                        {"Kinematic", RigidbodyType2D::Kinematic},
                                                        {"Static", RigidbodyType2D::Static}});
    Registry::Enum<CapsuleDirection2D>("CapsuleDirection2D", {{"Vertical", CapsuleDirection2D::Vertical},
                                                              {"Horizontal", CapsuleDirection2D::Horizontal}});

    auto rb = Registry::Register<Rigidbody2D>("Rigidbody2D");
    PropertyField<RigidbodyType2D>(rb, "_BodyType", [](Rigidbody2D& r, RigidbodyType2D t) { r.SetBodyType(t); });
    PropertyField<bool>(rb, "_Simulated", [](Rigidbody2D& r, bool s) { r.SetSimulated(s); });

    auto circle = Registry::Register<CircleCollider2D>("CircleCollider2D");
    PropertyField<float>(circle, "_Radius", [](CircleCollider2D& c, float r) { c.SetRadius(r); });
    // The setter belongs to the base class, but each collider type registers its own _Offset on
    // its own handle.
    PropertyField<Vec2>(circle, "_Offset", [](CircleCollider2D& c, Vec2 o) { c.SetOffset(o); });

    auto box = Registry::Register<BoxCollider2D>("BoxCollider2D");
    PropertyField<Vec2>(box, "_Size", [](BoxCollider2D& b, Vec2 s) { b.SetSize(s); });
    PropertyField<Vec2>(box, "_Offset", [](BoxCollider2D& b, Vec2 o) { b.SetOffset(o); });

    auto capsule = Registry::Register<CapsuleCollider2D>("CapsuleCollider2D");
    PropertyField<Vec2>(capsule, "_Size", [](CapsuleCollider2D& c, Vec2 s) { c.SetSize(s); });
    PropertyField<Vec2>(capsule, "_Offset", [](CapsuleCollider2D& c, Vec2 o) { c.SetOffset(o); });
    // Size and direction may arrive in either order, since the capsule combines them only when its
    // outline is built.
    PropertyField<CapsuleDirection2D>(capsule, "_Direction", [](CapsuleCollider2D& c, CapsuleDirection2D d) { c.SetDirection(d); });
}

}  // namespace engine
