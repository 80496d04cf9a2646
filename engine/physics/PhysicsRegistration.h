#pragma once
namespace engine {
// Template names of the physics components (Rigidbody2D and the 2-D colliders).
void RegisterPhysicsComponents();
}
