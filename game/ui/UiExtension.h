#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Animator.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}

// Null-safe shortcuts over the engine's UI widgets, as the screens use them.
namespace Core::UI {

// A stream of the button's clicks, for as long as the subscription lives.
engine::Observable<engine::Unit> OnClickAsObservable(engine::Button* button);

// Sets the label's text; a label with a TextFit shrinks its font to fit its width.
void SetLabel(engine::Text* t, std::string_view s);

// Keeps a one-line label inside its rectangle: the font shrinks from the authored size (down to
// _MinSize) when the text would be wider.
class TextFit : public engine::Component {
public:
    void Awake() override;
    void Start() override { Apply(); }
    void Apply();
    // Back to the authored size (a fit not measured yet is dropped).
    void Reset();
    int _MinSize = 24;

private:
    int authored_ = 0;
};
inline void SetTextAlpha(engine::Text* t, float a) {
    if (t) t->SetAlpha(a);
}
float PreferredHeight(engine::Text* t);

inline float GroupAlpha(const engine::CanvasGroup* g) { return g ? g->alpha() : 0.f; }
inline void SetGroupAlpha(engine::CanvasGroup* g, float a) {
    if (g) g->SetAlpha(a);
}
inline bool GroupInteractable(const engine::CanvasGroup* g) { return g && g->interactable(); }
inline void SetGroupInteractable(engine::CanvasGroup* g, bool v) {
    if (g) {
        g->SetInteractable(v);
        g->SetBlocksRaycasts(v);
    }
}

inline float ImageAlpha(const engine::Image* i) { return i ? i->alpha() : 0.f; }
inline void SetImageAlpha(engine::Image* i, float a) {
    if (i) i->SetAlpha(a);
}

inline bool ButtonInteractable(const engine::Button* b) { return b && b->interactable(); }
inline void SetButtonInteractable(engine::Button* b, bool v) {
    if (b) b->SetInteractable(v);
}
inline float ButtonDisabledAlpha(const engine::Button* b) { return b ? b->colors().disabledColor.a : 0.5f; }

inline float SliderValue(const engine::Slider* s) { return s ? s->value() : 0.f; }
inline void SetSliderValue(engine::Slider* s, float v) {
    if (s) s->SetValue(v);
}

inline bool AnimatorStateIs(const engine::Animator* a, std::string_view state) {
    return a && a->GetCurrentAnimatorStateInfo().IsName(state);
}

// Rect helpers on the object's (or component's) rect transform; no-ops without one.
engine::RectTransform* RectOf(engine::GameObject* go);
engine::RectTransform* RectOf(engine::Component* c);
void SetRectHeight(engine::Component* c, float h);
void SetAnchoredY(engine::Component* c, float y);
void GrowHeight(engine::GameObject* go, float dh);
void MoveAnchoredY(engine::GameObject* go, float dy);

// The reference resolution of the canvas scaler on `go` or its parents, if any.
std::optional<engine::Vec2> ReferenceResolutionAbove(engine::GameObject* go);

}  // namespace Core::UI
