/*
 * Turns game, status and UI events into story coroutines that await one another. Start subscribes
 * to the streams: Init leads through ChooseOpening to one of the opening routines, while stage
 * clear and result each start their own. Texts go through WaitEventText, which hands lines to the
 * text scene in TextEventData and waits until that field is cleared. Story scenes go through
 * PlayOpenScenario, which ends on the ScenarioFinished event. The saved flags (stage, round,
 * phase, event number, shown ids) decide what is still due, measured against _PhaseNo, the phase
 * reached.
 */
#include "game/scenario/Eventer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Camera.h"
#include "engine/rx/Rx.h"
#include "game/ad/AdBanner.h"
#include "game/base/FadeManager.h"
#include "game/base/Utility.h"
#include "game/save/SaveManager.h"
#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"
#include "game/scenario/ScenarioEvent.h"
#include "game/text/TextData.h"
#include "game/base/TutorialState.h"

namespace App {

namespace {

constexpr const char* kSceneText = "ScenarioText";
constexpr const char* kSceneScenario = "ScenarioEvent";
constexpr const char* kSceneTutorial = "Tutorial";

// Without a controller the event is dropped and the calling routine simply runs on.
void SendGameEvent(GameEvent ev) {
    if (auto* gc = GameController::Instance()) gc->SendEvent(ev);
}

Core::FadeManager* Fader() { return Core::FadeManager::Instance(); }

// What a story scene covers: the main camera's culling mask (the play field is not drawn) and the
// banner advert, both put back as they were when the story closes.
struct StoryCover {
    engine::Ref<engine::Camera> camera;
    std::uint32_t mask = 0xFFFFFFFFu;
    bool banner = false;
    // The old mask has to be read before it is set to 0, or Restore would have nothing to put
    // back. The banner flag records whether an advert was showing, so Restore does not bring up
    // one that was off.
    void HideField() {
        camera = engine::Camera::main();
        if (auto* cam = camera.get()) {
            mask = cam->cullingMask();
            cam->SetCullingMask(0);
        }
        auto* ad = Ad::AdBanner::Instance();
        banner = ad && ad->IsShow;
        if (banner) Ad::AdBanner::Hide();
    }
    void Restore() {
        // The camera is looked up again because it may have gone while the story played.
        if (auto* cam = camera.get()) cam->SetCullingMask(mask);
        if (banner) Ad::AdBanner::Show();
    }
};

// Added scenes load at the end of the frame: true once `name` is open.
bool IsSceneOpen(const char* name) { return engine::SceneManager::GetSceneByName(name) != nullptr; }

// ScenarioEvent::Close sends this event once its closing black-out is done, so whoever waits here
// resumes behind a black screen.
engine::FirstValueWait<GameEvent> ScenarioFinished() {
    auto* gc = GameController::Instance();
    engine::Observable<GameEvent> events = gc ? engine::Observable<GameEvent>(gc->StreamEvent()) : engine::Observable<GameEvent>();
    return engine::FirstValue(events, [](const GameEvent& e) { return e == GameEvent::ScenarioFinished; });
}

}  // namespace

// The reference points into the live save data, so a change made through it reaches the file with
// the next Save. The fallback lives only as long as this object.
SaveManager::ScenarioData& Eventer::Flags() {
    if (auto* save = SaveManager::Instance()) return save->Game().ScenarioFlag;
    return fallbackFlags_;
}

// These words are part of the lookup key in the text data and must match it exactly. phaseNo
// matters for the two phase types alone; a value outside the enum gives an empty key.
std::string Eventer::EventKey(EventType type, int phaseNo) {
    switch (type) {
    case EventType::Start: return "Start";
    case EventType::Clear: return "Clear";
    case EventType::Boss1_Encounter_Retry: return "Boss1_Encounter_Retry";
    case EventType::Boss1_Encounter_Start: return "Boss1_Encounter_Start";
    case EventType::Boss1_Kill_Retry: return "Boss1_Kill_Retry";
    case EventType::Boss1_Kill_Start: return "Boss1_Kill_Start";
    case EventType::Boss2_Encounter_Retry: return "Boss2_Encounter_Retry";
    case EventType::Boss2_Encounter_Start: return "Boss2_Encounter_Start";
    case EventType::Phase_N__Retry: return "Phase" + std::to_string(phaseNo) + "_Retry";
    case EventType::Phase_N__Start: return "Phase" + std::to_string(phaseNo) + "_Start";
    }
    return {};
}

Eventer::TextEvent Eventer::Fetch(EventType type, int phaseNo) {
    const auto& flags = Flags();
    auto [lines, id] = TextData::GetScenario(flags.StageNo, flags.Round, EventKey(type, phaseNo));
    return TextEvent{std::move(lines), std::move(id)};
}

void Eventer::Awake() {
    if (auto* save = SaveManager::Instance()) _PhaseNo = save->Game().ProgressPhaseIndex + 1;
}

void Eventer::Start() {
    auto* save = SaveManager::Instance();
    // Awake made the same assignment; repeating it picks up progress that changed between the two
    // calls.
    if (save) _PhaseNo = save->Game().ProgressPhaseIndex + 1;

    if (auto* gc = GameController::Instance()) {
        engine::Observable<GameStatus> status = gc->StreamStatus();
        engine::Observable<GameEvent> events = gc->StreamEvent();
        // The opening is chosen one frame after Init. While the tutorial runs, Init starts no
        // opening, so this class sends no WaitTap for it.
        status.Where([](GameStatus s) { return s == GameStatus::Init; })
            .Subscribe([this](const GameStatus&) {
                if (Tutorial::TutorialState::IsTutorial) return;
                engine::Scheduler::AfterFrames(engine::OwnerToken(this), 1, [this] { ChooseOpening(); });
            })
            .AddTo(this);
        events.Where([](GameEvent e) { return e == GameEvent::StageClear; })
            .Subscribe([this](const GameEvent&) { StartRoutine(EventStageClear()); })
            .AddTo(this);
        if (auto* ui = UIManager::Instance()) {
            ui->StreamEvent()
                .Where([](UIEvent e) { return e == UIEvent::Result; })
                .Subscribe([this](const UIEvent&) { StartRoutine(EventResult()); })
                .AddTo(this);
        }
        engine::Observable<View::PhaseGaugeData> gauge = gc->StreamPhaseGauge();
        // Gauges with fewer than two boss phases are ignored. CurrentPhaseIndex counts from 0 and
        // _PhaseNo from 1, so index 3 gives phase 4. The maximum keeps a replay from an earlier
        // phase from lowering the number; EventStageClear assigns it afresh for the next stage.
        gauge.Where([](const View::PhaseGaugeData& d) { return d.BossPhaseIndex.size() > 1; })
            .Subscribe([this](const View::PhaseGaugeData& d) {
                _PhaseInfo = d;
                _PhaseNo = std::max(_PhaseNo, d.CurrentPhaseIndex + 1);
            })
            .AddTo(this);
        if (save && save->Game().PlayCount == 0)
            engine::SceneManager::LoadScene(kSceneTutorial, engine::LoadSceneMode::Additive);
        events.Where([](GameEvent e) { return e == GameEvent::TutorialFinished; })
            .Subscribe([](const GameEvent&) { engine::SceneManager::UnloadScene(kSceneTutorial); })
            .AddTo(this);
    } else if (save && save->Game().PlayCount == 0) {
        engine::SceneManager::LoadScene(kSceneTutorial, engine::LoadSceneMode::Additive);
    }
}

// A pending story (EventNo above 0) comes before the ordinary texts. With none pending, PhaseNo 1
// means the stage-start text is still due, and a higher value leads to the phase texts. A story
// number that has no text is cleared, so the next opening does not look for it again.
void Eventer::ChooseOpening() {
    auto& flags = Flags();
    if (flags.EventNo <= 0) {
        StartRoutine(flags.PhaseNo == 1 ? EventStageStart() : EventStart());
    } else if (Scenario::ScenarioEvent::IsExistScenario(flags.EventNo, "Scenario")) {
        StartRoutine(EventScenarioEvent());
    } else {
        StartRoutine(EventStageStart());
        Flags().EventNo = 0;
    }
}

// Shows one text event and returns when it has been read. The parameter is taken by value because
// the coroutine needs the id after it has been suspended. An event without lines, or whose id is
// already in TextId, returns at once without loading the scene.
engine::Routine Eventer::WaitEventText(TextEvent param) {
    if (!param.lines || param.lines->empty()) co_return;
    {
        const auto& shown = Flags().TextId;
        if (std::find(shown.begin(), shown.end(), param.id) != shown.end()) co_return;
    }
    // The lines must be in place before the scene loads, since a cleared TextEventData is also the
    // signal that reading is over. Moving them out leaves param.id intact for the record below.
    TextEventData = std::move(param.lines);
    engine::SceneManager::LoadScene(kSceneText, engine::LoadSceneMode::Additive);
    co_await engine::NextFrame();
    if (!IsSceneOpen(kSceneText)) {
        // No balloon to read the lines: go on without them (the text stays unshown).
        Utility::Log(std::string("Eventer: scene \"") + kSceneText + "\" is missing");
        TextEventData.reset();
        co_return;
    }
    co_await engine::WaitUntil([this] { return !TextEventData.has_value(); });
    engine::SceneManager::UnloadScene(kSceneText);
    // The id is recorded only after the last line has been read, so a text that could not be shown
    // stays due.
    Flags().TextId.push_back(param.id);  // stored with the next save
}

engine::Routine Eventer::EventStageStart() {
    co_await WaitEventText(Fetch(EventType::Start));
    SendGameEvent(GameEvent::WaitTap);
    // Moving PhaseNo from 1 to 2 makes the next ChooseOpening take EventStart instead of the
    // stage-start text.
    Flags().PhaseNo = 2;
}

// Shows the boss texts whose phase lies above prev and up to now; the kill text belongs to the
// phase after the first boss. With BossPhaseIndex {2, 5}, b1 is 3 and b2 is 6: going from prev 2
// to now 4 shows encounter1 (3) and kill1 (4), while encounter2 waits for phase 6.
engine::Routine Eventer::BossTexts(int prev, int now, EventType encounter1, EventType kill1, EventType encounter2) {
    // A stage without its two boss phases has no boss texts.
    const auto& boss = _PhaseInfo.BossPhaseIndex;
    if (boss.size() < 2) co_return;
    // Both numbers are copied before the first wait, because a gauge event may replace _PhaseInfo
    // while a text is on screen.
    const int b1 = boss[0] + 1;
    const int b2 = boss[1] + 1;
    if (prev < b1 && b1 <= now) co_await WaitEventText(Fetch(encounter1));
    if (prev < b1 + 1 && b1 + 1 <= now) co_await WaitEventText(Fetch(kill1));
    if (prev < b2 && b2 <= now) co_await WaitEventText(Fetch(encounter2));
}

// Catches up on the phases gained since the last opening. With prev 2 and now 4 it offers
// Phase3_Start and Phase4_Start, then the boss texts, and only then lets the player tap to start.
engine::Routine Eventer::EventStart() {
    const int prev = Flags().PhaseNo;
    const int now = _PhaseNo;
    // The old value is held in prev, so the flag can move on before the texts are shown. The
    // maximum keeps it from falling when now is the smaller one.
    Flags().PhaseNo = std::max(prev, now);
    for (int i = prev + 1; i <= now; ++i) co_await WaitEventText(Fetch(EventType::Phase_N__Start, i));
    co_await BossTexts(prev, now, EventType::Boss1_Encounter_Start, EventType::Boss1_Kill_Start,
                       EventType::Boss2_Encounter_Start);
    SendGameEvent(GameEvent::WaitTap);
}

engine::Routine Eventer::EventResult() {
    // The tutorial talks over the first result screens: their texts wait for a later result.
    if (Tutorial::TutorialState::IsTutorial) {
        if (auto* ui = UIManager::Instance()) ui->SendEvent(UIEvent::ResultEventEnd);
        co_return;
    }
    // PhaseNo is read but not advanced here: EventStart needs the same range for its own texts at
    // the next opening. Repeats on later results are stopped by the ids in TextId.
    const int prev = Flags().PhaseNo;
    const int now = _PhaseNo;
    for (int i = prev + 1; i <= now; ++i) co_await WaitEventText(Fetch(EventType::Phase_N__Retry, i));
    co_await BossTexts(prev, now, EventType::Boss1_Encounter_Retry, EventType::Boss1_Kill_Retry,
                       EventType::Boss2_Encounter_Retry);
    // This must be sent on the tutorial path above as well, so the result screen hears the end of
    // the event either way.
    if (auto* ui = UIManager::Instance()) ui->SendEvent(UIEvent::ResultEventEnd);
}

engine::Routine Eventer::EventStageClear() {
    // The clear text belongs to the stage just cleared: fetch it before the flags move on.
    TextEvent clear = Fetch(EventType::Clear);
    const int clearedStageNo = Flags().StageNo;
    if (auto* fade = Fader()) fade->WhiteOut(1.f, nullptr);
    co_await engine::WaitForSeconds(1.0);

    // The status change and the advert swap happen after the one-second white-out, so the white
    // covers them, and it is held for another half second before it lifts.
    if (auto* gc = GameController::Instance()) gc->SendStatus(GameStatus::GameOver);
    Ad::AdBanner::Show();
    Ad::AdRectangle::Hide();
    co_await engine::WaitForSeconds(0.5);

    if (auto* fade = Fader()) fade->WhiteIn(1.f, nullptr);
    co_await engine::WaitForSeconds(1.0);

    TextEventUnderTitle = true;
    co_await WaitEventText(std::move(clear));
    TextEventUnderTitle = false;
    // The flags still name the cleared stage here, which is why EventEnding can read StageNo from
    // them.
    if (Scenario::ScenarioEvent::IsExistScenario(clearedStageNo, "Ending")) co_await EventEnding();

    SendGameEvent(GameEvent::StageClearEventFinished);
    // Progress is read after StageClearEventFinished has been sent, so changes its handlers make
    // during the call are included. The indices count from 0 and the flags from 1: stage index 2
    // is stored as StageNo 3. PhaseNo is assigned without a maximum because a new stage may start
    // lower.
    if (auto* save = SaveManager::Instance()) {
        auto& game = save->Game();
        game.ScenarioFlag.Round = game.ProgressRound + 1;
        game.ScenarioFlag.StageNo = game.ProgressStageIndex + 1;
        game.ScenarioFlag.PhaseNo = game.ProgressPhaseIndex + 1;
        save->Save();
        _PhaseNo = game.ProgressPhaseIndex + 1;
    }
}

engine::Routine Eventer::EventScenarioEvent() {
    // Without the scene (a damaged install) the stage starts at once, with no black in between.
    if (ScenarioSceneInstalled()) {
        OpenScenarioScene(Flags().EventNo, "Scenario");
        co_await engine::NextFrame();
        if (IsSceneOpen(kSceneScenario)) co_await PlayOpenScenario();
    }
    // Cleared whether or not the story could play, so a missing scene does not hold up later
    // openings; the stage-start texts follow in either case.
    Flags().EventNo = 0;
    StartRoutine(EventStageStart());
}

engine::Routine Eventer::EventEnding() {
    if (!ScenarioSceneInstalled()) co_return;  // no black-out for an ending that cannot play
    if (auto* fade = Fader()) fade->BlackOut(1.f, nullptr);
    co_await engine::WaitForSeconds(1.0);

    OpenScenarioScene(Flags().StageNo, "Ending");
    // The fade-in starts in the frame that requests the scene, and the scene opens at the end of
    // that frame.
    if (auto* fade = Fader()) fade->BlackIn(0.5f, nullptr);
    co_await engine::NextFrame();
    if (!IsSceneOpen(kSceneScenario)) co_return;  // a broken scene file: the fade-in uncovers the game
    co_await PlayOpenScenario();
}

// Called once the scenario scene is open. The scene is unloaded and the field restored while the
// screen is still black from ScenarioEvent::Close; the fade-in comes last so neither step is seen.
engine::Routine Eventer::PlayOpenScenario() {
    StoryCover cover;
    cover.HideField();
    co_await ScenarioFinished();
    engine::SceneManager::UnloadScene(kSceneScenario);
    cover.Restore();
    if (auto* fade = Fader()) fade->BlackIn(1.f, nullptr);
}

bool Eventer::ScenarioSceneInstalled() {
    if (engine::SceneManager::Exists(kSceneScenario)) return true;
    Utility::Log(std::string("Eventer: scene \"") + kSceneScenario + "\" is missing");
    return false;
}

// Number and prefix are static and must be set before the load, because the components of the new
// scene read them when they start.
void Eventer::OpenScenarioScene(int no, const char* prefix) {
    Scenario::ScenarioEvent::EventNo = no;
    Scenario::ScenarioEvent::EventPrefix = prefix;
    engine::SceneManager::LoadScene(kSceneScenario, engine::LoadSceneMode::Additive);
}

}  // namespace App
