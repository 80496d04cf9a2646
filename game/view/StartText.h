#pragma once
#include <string>
#include "engine/core/Object.h"
#include "game/base/ActionBase.h"

namespace engine {
class Animator;
class CanvasGroup;
class Text;
}  // namespace engine

namespace App::View {

// The start prompt: shown at WaitTap, turns the first tap into GameStatus::Play.
class StartText : public Utility::ActionBase {
public:
    void Start() override;
    void LateUpdate() override;

    std::string _VariableName;
    engine::Ref<engine::Text> _TextLeft;
    engine::Ref<engine::Text> _TextRight;
    engine::Ref<engine::Animator> _Animator;
    engine::Ref<engine::CanvasGroup> _CanvasGroup;

    bool IsWaiting() const { return waiting_; }

private:
    void ShowText();  // the text, split at its first space
    void OnWaitTap();
    bool waiting_ = false;
    bool ending_ = false;
};

}  // namespace App::View
