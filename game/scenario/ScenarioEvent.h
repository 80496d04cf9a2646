#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/task/Routine.h"
#include "engine/tween/Tween.h"
#include "game/base/ActionBase.h"

namespace engine {
class Camera;
class CanvasGroup;
class GameObject;
class Text;
class TypewriterText;
}  // namespace engine

namespace App::Scenario {

// The story player of the "ScenarioEvent" scene: plays scenario EventNo with EventPrefix
// ("Scenario" before a stage, "Ending" after its clear) page by page over the map, black,
// portrait and death panels, then fades to black and publishes GameEvent::ScenarioFinished.
// The sequencer sets EventNo and EventPrefix before it adds the scene.
class ScenarioEvent : public Utility::ActionBase {
public:
    // The lines of one page's four parts; a part without lines is none.
    struct Page {
        std::optional<std::vector<std::string>> Map, Black, Human, Death;
        bool Empty() const { return !Map && !Black && !Human && !Death; }
    };

    engine::Ref<engine::GameObject> _WorldMap;
    engine::Ref<engine::GameObject> _Black;
    engine::Ref<engine::GameObject> _Human;
    engine::Ref<engine::GameObject> _Death;
    engine::Ref<engine::CanvasGroup> _CanvasGroup;
    engine::Ref<engine::Text> _Text;
    engine::Ref<engine::TypewriterText> _Anim;
    engine::Ref<engine::Camera> _Camera;
    engine::Ref<engine::GameObject> _TargetMap;        // its first child spins
    engine::Ref<engine::GameObject> _ImageHuman;
    engine::Ref<engine::GameObject> _TargetHuman;      // its first child spins
    engine::Ref<engine::GameObject> _TargetHumanMini;  // its first child spins
    std::vector<engine::Ref<engine::GameObject>> _PositionMap;    // by scenario number - 1
    std::vector<engine::Ref<engine::GameObject>> _PositionHuman;  // by scenario number - 1
    std::vector<engine::Vec2> _HumanCenterPos;                    // by scenario number - 1
    float _TransitionSec = 0.3f;
    float _TransitionAfterSec = 0.5f;
    float _RotateSec = 5.f;
    float _FadeSec = 1.f;
    float _FirstTimeSec = 2.f;

    inline static int EventNo = 0;
    inline static std::string EventPrefix;

    // With the saved round: page 1 of scenario `no` with `prefix` ("Scenario", "Ending") has a
    // line in any of its map, black, portrait or death parts.
    static bool IsExistScenario(int no, const std::string& prefix);
    // Page `index` (from 1) of scenario `no` in `round`.
    static Page FetchPage(int no, int round, const std::string& prefix, int index);

    // Shows `lines` one by one in the text panel; a finger release completes the line on screen,
    // then shows the next; ends once the panel has faded out after the last line.
    engine::Routine PlayText(std::vector<std::string> lines);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The page on screen (from 1; 0 before the first).
    int PageIndex() const { return pageIndex_; }
    // True while a line waits in the text panel (the panel has faded in).
    bool IsShowingText() const { return showingText_; }
    bool IsClosing() const { return closing_; }

private:
    engine::Routine PageSequence();
    engine::Routine MapPart(std::vector<std::string> lines, int index);
    engine::Routine BlackPart(std::vector<std::string> lines, int index);
    engine::Routine HumanPart(std::vector<std::string> lines, int index);
    engine::Routine DeathPart(std::vector<std::string> lines, int index);
    // Fades `panel` in from 0 (after a frame, and after a running fade-out), then the pause.
    engine::Routine ShowPanel(engine::GameObject* panel, int index);
    // Fades `panel` out; when done it is deactivated and `then` runs.
    void HidePanel(engine::GameObject* panel, std::function<void()> then);
    float Pause(int index) const { return index == 1 ? _FirstTimeSec : _TransitionAfterSec; }
    void Close();

    engine::TweenHandle Spin(engine::GameObject* mark);
    void ShowLine(const std::string& line);

    int pageIndex_ = 0;
    bool transition_ = false;  // a panel is still fading out
    bool showingText_ = false;
    bool closing_ = false;
    engine::Vec3 miniStart_{};
    engine::TweenHandle spinMap_, spinHuman_, spinMini_;
};

}  // namespace App::Scenario
