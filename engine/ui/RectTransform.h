#pragma once
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

// A transform laid out inside its parent's rectangle. Units are reference pixels (an overlay
// canvas maps them 1:1 to the 1080 x 1920 picture, origin bottom-left, y up).
// size = parentSize * (anchorMax - anchorMin) + sizeDelta; the local position is the anchor
// reference point (the parent rect at lerp(anchorMin, anchorMax, pivot)) plus anchoredPosition.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    // Lower-left and upper-right corners relative to the anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Stretches over the whole parent with the given insets (left, bottom) and (right, top).
    void Stretch(Vec2 insetMin = {}, Vec2 insetMax = {});
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Convenience: anchors and pivot together, then position and size.
    void Place(Vec2 anchor, Vec2 pivot, Vec2 anchoredPos, Vec2 size);

    // The rectangle in local space (pivot at the origin).
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 out[4]) const;
    void GetLocalCorners(Vec3 out[4]) const;
    // Axis-aligned bounds of the world corners (reference pixels for an overlay canvas).
    Rect worldRect() const;
    // The same rectangle in screen space: identical to worldRect() for overlay canvases.
    Rect screenRect() const { return worldRect(); }
    bool ContainsScreenPoint(Vec2 p) const;

private:
    RectTransform* parentRect() const;
    Vec2 ParentSize() const;
    // Anchor reference point and own size for a given parent rectangle.
    static Vec2 AnchorRef(Rect parent, Vec2 aMin, Vec2 aMax, Vec2 pivot);
    static Vec2 SizeIn(Rect parent, Vec2 aMin, Vec2 aMax, Vec2 sizeDelta);
    Rect parentRectOr() const;
    Rect RectIn(Rect parent) const;
    // Applies a change of own layout parameters, keeping anchoredPosition and re-placing children.
    template <class F> void Change(F&& f);
    // Re-places the children after this rectangle went from `oldRect` to `now`.
    void ChildrenFollow(Rect oldRect, Rect now);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.f, 100.f};
};

}  // namespace engine
