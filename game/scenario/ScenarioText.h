#pragma once
#include "engine/core/Object.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tween.h"
#include "game/base/ActionBase.h"

namespace engine {
class CanvasGroup;
class Text;
class TypewriterText;
}  // namespace engine

namespace App {
class Eventer;
}

namespace App::Scenario {

// The text balloon of the "ScenarioText" scene: shows the lines of the sequencer's text event one
// by one (a finger release completes a line, then shows the next) and hands back by clearing
// Eventer::TextEventData after the last line has faded out. Under a title (a stage clear) it sits
// lower.
class ScenarioText : public Utility::ActionBase {
public:
    engine::Ref<engine::CanvasGroup> _CanvasGroup;
    engine::Ref<engine::Text> _Text;
    engine::Ref<engine::TypewriterText> _Anim;
    float _UnderTitleOffset = 330.f;  // reference px the balloon moves down under a title

    void Start() override;
    void OnDestroy() override;

    int LineIndex() const { return lineIndex_; }

private:
    void ShowLine(int index);
    void OnRelease();
    void Close();

    engine::Ref<Eventer> eventer_;
    int lineIndex_ = 0;
    bool shown_ = false;          // line 0 is on screen
    bool ignoreRelease_ = false;  // the finger was down when the balloon opened
    engine::Subscription release_;
    engine::TweenHandle fade_;
};

}  // namespace App::Scenario
