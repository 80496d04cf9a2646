/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle rectangle.
 * Pointer presses and drags become a 0 to 1 position along the track, which passes through
 * SetNormalizedValue to Set, the one place that clamps, rounds, stores and notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Slider::Set(float v, bool notify) {
    // The ends may be given in either order: with min 10 and max 0 the value is still held within
    // 0 to 10.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    float nv = mathf::Clamp(v, lo, hi);
    if (whole_) nv = std::round(nv);
    // An unchanged value fires no callback, but the visuals are still refreshed because the range
    // may have moved under it.
    if (nv == value_) {
        UpdateVisuals();
        return;
    }
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(value_);
}

float Slider::normalizedValue() const {
    // A range of no width would otherwise mean dividing by zero.
    if (mathf::Approximately(min_, max_)) return 0.f;
    return mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float v) { SetValue(mathf::Lerp(min_, max_, mathf::Clamp01(v))); }

void Slider::UpdateVisuals() {
    float nv = normalizedValue();
    int ax = axis();
    if (auto* f = fill_.get()) {
        auto* img = f->gameObject()->GetComponent<Image>();
        Vec2 mn{0, 0}, mx{1, 1};
        // A reversed fill grows from the far edge: at 0.25 on the horizontal axis its anchors run
        // from 0.75 to 1.
        if (img && img->type() == Image::Type::Filled &&
            (img->fillMethod() == Image::FillMethod::Horizontal || img->fillMethod() == Image::FillMethod::Vertical)) {
            img->SetFillAmount(nv);
        } else if (reversed()) {
            (ax == 0 ? mn.x : mn.y) = 1.f - nv;
        } else {
            (ax == 0 ? mx.x : mx.y) = nv;
        }
        if (f->anchorMin() != mn || f->anchorMax() != mx) f->SetAnchors(mn, mx);
    }
    if (auto* h = handle_.get()) {
        Vec2 mn{0, 0}, mx{1, 1};
        float p = reversed() ? 1.f - nv : nv;
        if (ax == 0) mn.x = mx.x = p;
        else mn.y = mx.y = p;
        if (h->anchorMin() != mn || h->anchorMax() != mx) h->SetAnchors(mn, mx);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = nullptr;
    // The track is the handle's parent, or the fill's parent when there is no handle.
    if (auto* h = handle_.get()) area = dynamic_cast<RectTransform*>(h->parent());
    if (!area)
        if (auto* f = fill_.get()) area = dynamic_cast<RectTransform*>(f->parent());
    if (!area) return;
    Rect r = area->rect();
    Vec2 local = area->localToWorld().Inverse().Apply(e.position);
    float size = axis() == 0 ? r.width : r.height;
    if (size <= 0) return;
    // With r.x at -50 and a width of 200, a local x of 0 gives 0.25.
    float t = mathf::Clamp01(((axis() == 0 ? local.x - r.x : local.y - r.y)) / size);
    SetNormalizedValue(reversed() ? 1.f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == PointerEventData::InputButton::Left && isActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left && isActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

}  // namespace engine
