/*
 * Relays eight kinds of UI event to the object that `TargetButton` refers to at the moment the
 * event arrives, one handler kind per method. Nothing is cached or filtered, so changing the field
 * redirects the very next event; if it changes between a press and its release, the down goes to
 * the old object and the up to the new one.
 */
#include "game/tutorial/TutorialRaycaster.h"

#include "engine/core/GameObject.h"

namespace App::Tutorial {

using engine::ExecuteEvents::Execute;

void TutorialRaycaster::OnPointerDown(engine::PointerEventData& e) {
    Execute(TargetButton.get(), e, engine::ExecuteEvents::pointerDownHandler);
}
void TutorialRaycaster::OnPointerUp(engine::PointerEventData& e) {
    Execute(TargetButton.get(), e, engine::ExecuteEvents::pointerUpHandler);
}
void TutorialRaycaster::OnPointerClick(engine::PointerEventData& e) {
    Execute(TargetButton.get(), e, engine::ExecuteEvents::pointerClickHandler);
}
void TutorialRaycaster::OnPointerEnter(engine::PointerEventData& e) {
    Execute(TargetButton.get(), e, engine::ExecuteEvents::pointerEnterHandler);
}
void TutorialRaycaster::OnPointerExit(engine::PointerEventData& e) {
    Execute(TargetButton.get(), e, engine::ExecuteEvents::pointerExitHandler);
}
void TutorialRaycaster::OnSelect(engine::BaseEventData& e) {
    Execute(TargetButton.get(), e, engine::ExecuteEvents::selectHandler);
}
void TutorialRaycaster::OnDeselect(engine::BaseEventData& e) {
    Execute(TargetButton.get(), e, engine::ExecuteEvents::deselectHandler);
}
void TutorialRaycaster::OnSubmit(engine::BaseEventData& e) {
    Execute(TargetButton.get(), e, engine::ExecuteEvents::submitHandler);
}

}  // namespace App::Tutorial
