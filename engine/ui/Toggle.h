/*
 * Declares a two-state widget in which every write to the value also updates the check graphic,
 * while the callback depends on the setter used.
 */
#pragma once
#include "engine/ui/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A button that flips isOn; the check graphic shows while on.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    bool isOn() const { return isOn_; }
    void SetIsOn(bool v) { Set(v, true); }
    void SetIsOnWithoutNotify(bool v) { Set(v, false); }
    Graphic* graphic() const { return graphic_.get(); }
    // Setting the current value again brings the new graphic into line without calling listeners.
    void SetGraphic(Graphic* g) { graphic_ = g; Set(isOn_, false); }
    Ref<Graphic>& graphicRef() { return graphic_; }  // for the template loader
    // A graphic assigned through graphicRef() gets its state here.
    void OnEnable() override { Selectable::OnEnable(); Set(isOn_, false); }
    CallbackList<bool>& onValueChanged() { return onValueChanged_; }
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

private:
    void Set(bool v, bool notify);
    bool isOn_ = false;
    Ref<Graphic> graphic_;
    CallbackList<bool> onValueChanged_;
};

}  // namespace engine
