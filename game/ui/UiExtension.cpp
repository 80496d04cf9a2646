/*
 * Helpers that read or change UI widgets and their rect transforms, and that do nothing or return
 * an empty value when handed null. The size and position helpers go through RectOf, which yields
 * null when the transform is not a RectTransform. SetLabel drives TextFit in a fixed order:
 * authored size back, new text in, then a fresh fit.
 */
#include "game/ui/UiExtension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"

namespace Core::UI {

engine::Observable<engine::Unit> OnClickAsObservable(engine::Button* button) {
    return button ? button->OnClickAsObservable() : engine::Observable<engine::Unit>();
}

void SetLabel(engine::Text* t, std::string_view s) {
    if (!t) return;
    auto* fit = t->GetComponent<TextFit>();
    if (fit) fit->Reset();  // the fit of the text before is never measured
    t->SetText(s);
    if (fit) fit->Apply();
}

void TextFit::Awake() {
    // Kept as the size Reset returns to, whatever Apply has since done to the font. While it is 0,
    // Reset and Apply leave the font alone.
    if (auto* t = GetComponent<engine::Text>()) authored_ = t->fontSize();
}

void TextFit::Reset() {
    auto* t = GetComponent<engine::Text>();
    if (t && authored_ > 0) t->SetFontSize(authored_);
}

void TextFit::Apply() {
    auto* t = GetComponent<engine::Text>();
    auto* r = RectOf(this);
    if (!t || !r || authored_ <= 0) return;
    t->SetFontSizeToFit(authored_, _MinSize, r->rect().width);
}

float PreferredHeight(engine::Text* t) { return t ? t->preferredHeight() : 0.f; }

engine::RectTransform* RectOf(engine::GameObject* go) {
    return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}
engine::RectTransform* RectOf(engine::Component* c) { return c ? RectOf(c->gameObject()) : nullptr; }

void SetRectHeight(engine::Component* c, float h) {
    if (auto* r = RectOf(c)) r->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
}

void SetAnchoredY(engine::Component* c, float y) {
    if (auto* r = RectOf(c)) r->SetAnchoredPosition({r->anchoredPosition().x, y});
}

void GrowHeight(engine::GameObject* go, float dh) {
    // Relative, unlike SetRectHeight: two calls with 10 add 20 in all.
    if (auto* r = RectOf(go)) r->SetSizeDelta(r->sizeDelta() + engine::Vec2{0.f, dh});
}

void MoveAnchoredY(engine::GameObject* go, float dy) {
    if (auto* r = RectOf(go)) r->SetAnchoredPosition(r->anchoredPosition() + engine::Vec2{0.f, dy});
}

std::optional<engine::Vec2> ReferenceResolutionAbove(engine::GameObject* go) {
    // The search starts at the object itself, so the nearest scaler wins.
    for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        if (auto* s = t->gameObject()->GetComponent<engine::CanvasScaler>()) return s->referenceResolution();
    }
    return std::nullopt;
}

}  // namespace Core::UI
