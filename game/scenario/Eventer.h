#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/task/Routine.h"
#include "game/save/SaveManager.h"
#include "game/base/PhaseGaugeData.h"

namespace App {

// Runs the scripted moments between plays: the opening of a play (story scenario, stage-start
// and phase texts, then WaitTap), the stage-clear sequence with its fades and the ending, and the
// texts of the result screen. Each text event is shown once per save, in the "ScenarioText"
// balloon. Adds the "Tutorial" scene while the stored play count is 0.
class Eventer : public engine::Component {
public:
    enum class EventType {
        Start = 0,
        Clear = 1,
        Boss1_Encounter_Retry = 2,
        Boss1_Encounter_Start = 3,
        Boss1_Kill_Retry = 4,
        Boss1_Kill_Start = 5,
        Boss2_Encounter_Retry = 6,
        Boss2_Encounter_Start = 7,
        Phase_N__Retry = 8,
        Phase_N__Start = 9,
    };

    // One text event: its lines (none when it has no line) and its id.
    struct TextEvent {
        std::optional<std::vector<std::string>> lines;
        std::string id;
    };

    // Lines of the text event on screen; the balloon clears it when the last line has been read.
    std::optional<std::vector<std::string>> TextEventData;
    // The lines on screen belong to a cleared stage: its celebration holds the top of the screen.
    bool TextEventUnderTitle = false;
    int _PhaseNo = 1;
    View::PhaseGaugeData _PhaseInfo;

    void Awake() override;
    void Start() override;

    // The text key of an event type; the phase types carry the phase number ("Phase3_Start").
    static std::string EventKey(EventType type, int phaseNo = 0);
    // The text event (StageNo, Round, key) of the saved scenario flags.
    TextEvent Fetch(EventType type, int phaseNo = 0);

    engine::Routine WaitEventText(TextEvent param);
    engine::Routine EventStageStart();
    engine::Routine EventScenarioEvent();
    engine::Routine EventStageClear();
    engine::Routine EventEnding();
    engine::Routine EventStart();
    engine::Routine EventResult();

private:
    SaveManager::ScenarioData& Flags();
    void ChooseOpening();
    // False (with a log line) when the scenario scene is not installed.
    static bool ScenarioSceneInstalled();
    // Sets the scenario to play and adds its scene (it opens at the end of the frame).
    static void OpenScenarioScene(int no, const char* prefix);
    // The open scenario scene played to its end over the hidden field, then unloaded and faded in.
    engine::Routine PlayOpenScenario();
    // The boss texts of EventStart / EventResult for the phases (prev, now].
    engine::Routine BossTexts(int prev, int now, EventType encounter1, EventType kill1, EventType encounter2);

    SaveManager::ScenarioData fallbackFlags_;  // used only without a save manager
};

}  // namespace App
