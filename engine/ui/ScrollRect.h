#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Drags its content inside a viewport (clip the viewport with a RectMask2D), with inertia after
// release and an elastic or clamped edge.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* c) { content_ = c; }
    // The viewport (its own rectangle when none is set).
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { viewport_ = v; }
    Ref<RectTransform>& contentRef() { return content_; }  // for the template loader
    Ref<RectTransform>& viewportRef() { return viewport_; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movement_; }
    void SetMovementType(MovementType m) { movement_ = m; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float v) { elasticity_ = v; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool v) { inertia_ = v; }
    float decelerationRate() const { return deceleration_; }
    void SetDecelerationRate(float v) { deceleration_ = mathf::Clamp01(v); }
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // 0 bottom .. 1 top (and 0 left .. 1 right); content that fits the viewport reads 0.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    CallbackList<Vec2>& onValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;  // in viewport space, at least the view's size
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 p);
    void SetNormalized(float v, int axis);
    float Normalized(int axis) const;

    Ref<RectTransform> content_, viewport_;
    bool horizontal_ = false, vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStart_, contentStart_, prevPosition_;
    bool havePrev_ = false;
    CallbackList<Vec2> onValueChanged_;
};

// Places the active children in a grid of equal cells, in sibling order (rows from the top-left).
class GridLayoutGroup : public Component {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Vec2 cellSize() const { return cell_; }
    void SetCellSize(Vec2 v) { cell_ = v; }
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 v) { spacing_ = v; }
    const Padding& padding() const { return padding_; }
    void SetPadding(Padding p) { padding_ = p; }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c) { constraint_ = c; }
    int constraintCount() const { return count_; }
    void SetConstraintCount(int n) { count_ = n < 1 ? 1 : n; }
    // Where the grid block sits when it is smaller than the rectangle.
    TextAnchor childAlignment() const { return align_; }
    void SetChildAlignment(TextAnchor a) { align_ = a; }

    int columns(int childCount) const;
    int rows(int childCount) const;
    // Height (and width) the rectangle needs for its children.
    float preferredHeight() const;
    float preferredWidth() const;
    // Lays the children out now (also done every late update).
    void SetLayout();
    void LateUpdate() override { SetLayout(); }
    void OnEnable() override { SetLayout(); }

private:
    std::vector<RectTransform*> Children() const;
    Vec2 cell_{100, 100};
    Vec2 spacing_{};
    Padding padding_;
    Constraint constraint_ = Constraint::Flexible;
    int count_ = 2;
    TextAnchor align_ = TextAnchor::UpperLeft;
};

}  // namespace engine
