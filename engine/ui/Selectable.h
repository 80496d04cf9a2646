#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Base of interactive widgets: interactable flag (ANDed with the canvas groups above), a state
// (normal, highlighted, pressed, selected, disabled) and a colour-tint transition on a graphic.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Interactable and allowed by every canvas group above.
    bool IsInteractable() const;
    Transition transition() const { return transition_; }
    void SetTransition(Transition t) { transition_ = t; }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    Graphic* targetGraphic() const { return target_.get(); }
    void SetTargetGraphic(Graphic* g);
    Ref<Graphic>& targetGraphicRef() { return target_; }  // for the template loader

    SelectionState currentSelectionState() const;
    void Select();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

protected:
    void Evaluate(bool instant);
    virtual void DoStateTransition(SelectionState state, bool instant);
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;
    double flashUntil_ = -1.0;  // submit shows the pressed look until then (unscaled time)

private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> target_;
    SelectionState shown_ = SelectionState::Normal;
    bool shownOnce_ = false;
};

}  // namespace engine
