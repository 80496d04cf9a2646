#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;

// What a world-space drawable gets to emit its triangles for one camera.
struct DrawContext {
    DrawList& list;
    const Camera& camera;
    // World point to reference pixels, top-left origin.
    Vec2 ToPixels(Vec2 world) const;
    float pixelsPerWorldUnit() const;
};

// Base of world-space drawables (sprites, particles, masks). Sorted by sorting order, then by
// z (farther first), then by the order they became enabled.
class Renderable : public Component {
public:
    ~Renderable() override;
    void OnEnable() override;
    void OnDisable() override;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) { sortingOrder_ = o; }
    virtual void Emit(DrawContext& ctx) = 0;
    // World-space bounds for culling; an empty rect means "always draw".
    virtual Rect Bounds() const { return {}; }
    std::uint64_t enableSerial() const { return serial_; }

    static const std::vector<Renderable*>& All();

protected:
    int sortingOrder_ = 0;

private:
    std::uint64_t serial_ = 0;
    std::size_t index_ = std::size_t(-1);  // place in All() while enabled
    void Unlist();
};

}  // namespace engine
