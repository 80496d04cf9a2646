#pragma once
#include <cstdint>
#include <limits>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{};
    Vec2 normal{};
    float distance = 0.f;
    float fraction = 0.f;  // distance / the cast's length (0 for an infinite cast)
    explicit operator bool() const { return collider != nullptr; }
};

// Queries and settings of the 2-D physics world. Queries see every collider that takes part
// (enabled, object active, body simulated), all of them triggers, placed where their transforms
// are at the time of the call.
class Physics2D {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr int LayerCount = 32;
    // The built-in "Ignore Raycast" layer, left out of queries unless a mask names it.
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycastLayer);

    // 32x32 layer collision matrix (symmetric). Layers outside 0..31 are treated as layer 0.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Bit i set: layer i collides with `layer`.
    static std::uint32_t GetLayerCollisionMask(int layer);

    // First collider taking part whose outline contains `point`, with its layer in `layerMask`.
    static Collider2D* OverlapPoint(Vec2 point, std::uint32_t layerMask = DefaultRaycastLayers);
    // Nearest collider along the ray. A ray starting inside a collider hits it at distance 0
    // with the normal facing back along the ray.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                std::uint32_t layerMask = DefaultRaycastLayers);

    // Pushes transforms to bodies now (queries do this themselves).
    static void SyncTransforms();
    // One physics update: sync, contacts, trigger callbacks (the frame loop calls it).
    static void Simulate();
};

}  // namespace engine
