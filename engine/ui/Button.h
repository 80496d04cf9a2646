#pragma once
#include "engine/rx/Subject.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A push button: a click (pointer up over it after a press on it, with no drag taken by another
// object) or a submit runs onClick.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    CallbackList<>& onClick() { return onClick_; }
    // Clicks as they happen; the listener lives as long as `owner` (null: as long as the button).
    int OnClick(std::function<void()> fn, const Object* owner = nullptr) { return onClick_.AddListener(owner, std::move(fn)); }
    // The clicks as a stream (published after the onClick listeners); it completes when the
    // button is destroyed.
    Observable<Unit> OnClickAsObservable() const { return clicks_.AsObservable(); }
    // Runs the click as a pointer would (when active and interactable).
    void Press();
    void OnDestroy() override { clicks_.OnCompleted(); }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

private:
    CallbackList<> onClick_;
    Subject<Unit> clicks_;
};

}  // namespace engine
