#pragma once
#include <vector>

#include "engine/render/Renderable.h"

namespace engine {

// A dimming layer with holes cut out: the whole camera view (or a world rect) is covered in a
// colour, except inside the holes. The cover is drawn as triangles around the holes, so nothing
// needs a stencil. Holes are placed in this object's local space (moving or scaling the object
// moves or scales the holes); the covered area stays put.
class SpriteMask : public Renderable {
public:
    struct Hole {
        enum class Shape { Circle, Box };
        Shape shape = Shape::Circle;
        Vec2 center;
        float radius = 0.5f;     // circle
        Vec2 size{1.f, 1.f};     // box
        float rotation = 0.f;    // box, degrees
    };

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool fullScreen() const { return fullScreen_; }
    void SetFullScreen(bool f) { fullScreen_ = f; }
    // The covered rect in world units (when not full screen).
    Rect area() const { return area_; }
    void SetArea(Rect r) { area_ = r; fullScreen_ = false; }
    int circleSegments() const { return segments_; }
    void SetCircleSegments(int n) { segments_ = n < 8 ? 8 : (n > 256 ? 256 : n); }

    int AddCircleHole(Vec2 center, float radius);
    int AddBoxHole(Vec2 center, Vec2 size, float rotation = 0.f);
    void SetHole(int index, const Hole& h);
    void RemoveHole(int index);
    void ClearHoles() { holes_.clear(); }
    const std::vector<Hole>& holes() const { return holes_; }

    // Whether a world point is dimmed: inside the covered area and outside every hole.
    bool Covers(Vec2 world, const Rect& coveredArea) const;
    bool Covers(Vec2 world) const { return Covers(world, area_); }

    // The cover as world-space triangles (three points each) for a covered area.
    const std::vector<Vec2>& BuildTriangles(const Rect& coveredArea);

    void Emit(DrawContext& ctx) override;
    Rect Bounds() const override { return fullScreen_ ? Rect{} : area_; }

private:
    void HolePolygon(const Hole& h, std::vector<Vec2>& out) const;

    Color color_{0.f, 0.f, 0.f, 0.7f};
    bool fullScreen_ = true;
    Rect area_{-3.6f, -6.4f, 7.2f, 12.8f};
    int segments_ = 48;
    std::vector<Hole> holes_;
    // Scratch reused frame to frame.
    std::vector<Vec2> points_;
    std::vector<std::size_t> polyStart_;
    std::vector<float> ys_;
    std::vector<Vec2> tris_;
    std::vector<DrawVertex> verts_;
    std::vector<int> idx_;
    struct Span { float la, lb, ra, rb, mid0, mid1; };
    std::vector<Span> spans_;
};

}  // namespace engine
