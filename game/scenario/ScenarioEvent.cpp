/*
 * Plays one story as numbered pages, chosen by the static EventNo and EventPrefix, which must be
 * set before the scene starts. PageSequence fetches page after page and plays the parts that have
 * lines in the order map, black, human, death; the first page without text ends the story. Each
 * part brings up its picture and lets PlayText run the lines on taps. HidePanel returns before its
 * fade is over and leaves transition_ set, which the next part checks before showing its own
 * panel. Close then blacks out and reports ScenarioFinished.
 */
#include "game/scenario/ScenarioEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TypewriterText.h"
#include "game/base/FadeManager.h"
#include "game/base/ScreenUtility.h"
#include "game/flow/GameController.h"
#include "game/save/SaveManager.h"
#include "game/sound/SoundManager.h"
#include "game/text/TextData.h"

namespace App::Scenario {

namespace {

// Typewriter speed: characters per second.
constexpr float kCharsPerSec = 10.f;
constexpr float kTextFadeSec = 0.3f;

// Without a save manager the story is read as in the first round.
int SavedRound() {
    auto* save = SaveManager::Instance();
    return save ? save->Game().ScenarioFlag.Round : 1;
}

// An empty list is turned into none, so callers need only test whether a part is present.
std::optional<std::vector<std::string>> Lines(int no, int round, const std::string& key) {
    auto lines = TextData::GetScenario(no, round, key).first;
    if (lines && lines->empty()) lines.reset();
    return lines;
}

// The alpha of a panel is the canvas group on it (added when the panel has none).
engine::CanvasGroup* Group(engine::GameObject* go) {
    if (!go) return nullptr;
    if (auto* g = go->GetComponent<engine::CanvasGroup>()) return g;
    return go->AddComponent<engine::CanvasGroup>();
}

void SetAlpha(engine::GameObject* go, float a) {
    if (auto* g = Group(go)) g->SetAlpha(a);
}

// The fade starts from the current alpha, so it can take over from an unfinished one. A null group
// gives an empty handle, which HidePanel relies on being inactive.
engine::TweenHandle FadeTo(engine::CanvasGroup* g, float to, float sec) {
    if (!g) return {};
    return engine::Tweens::Alpha(
        g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, to, sec);
}

engine::TweenHandle FadeTo(engine::GameObject* go, float to, float sec) { return FadeTo(Group(go), to, sec); }

// Entry `no` - 1 of a per-scenario list; none outside it.
template <class T> const T* At(const std::vector<T>& list, int no) {
    return no >= 1 && no <= static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(no - 1)] : nullptr;
}

engine::GameObject* ObjectAt(const std::vector<engine::Ref<engine::GameObject>>& list, int no) {
    const auto* ref = At(list, no);
    return ref ? ref->get() : nullptr;
}

}  // namespace

// A scenario exists when its first page has text in at least one part; a gap at page 1 hides later
// pages.
bool ScenarioEvent::IsExistScenario(int no, const std::string& prefix) {
    return !FetchPage(no, SavedRound(), prefix, 1).Empty();
}

// Builds the keys from prefix, page number and part: prefix "Scenario" with index 2 looks up
// "Scenario2_Map", "Scenario2_Black" and so on.
ScenarioEvent::Page ScenarioEvent::FetchPage(int no, int round, const std::string& prefix, int index) {
    const std::string page = prefix + std::to_string(index);
    Page p;
    p.Map = Lines(no, round, page + "_Map");
    p.Black = Lines(no, round, page + "_Black");
    p.Human = Lines(no, round, page + "_Human");
    p.Death = Lines(no, round, page + "_Death");
    return p;
}

void ScenarioEvent::Awake() {
    // Gives the closing black-out a manager to run on when the scene is opened without one.
    if (!Core::FadeManager::Instance()) engine::GameObject::Create("FadeManager")->AddComponent<Core::FadeManager>();
}

void ScenarioEvent::Start() {
    // The authored position is kept because HumanPart offsets the mini mark from it on each page;
    // offsetting from the current position would add up.
    if (auto* mini = _TargetHumanMini.get()) miniStart_ = mini->transform()->localPosition();
    StartRoutine(PageSequence());
    if (auto* sound = SoundManager::Instance())
        sound->PlayBgm(EventPrefix == "Ending" ? SoundManager::Bgm::Ed : SoundManager::Bgm::Op, 1.f);
    if (auto* cam = _Camera.get()) cam->SetOrthographicSize(cam->orthographicSize() * Util::ScreenUtility::ScalingAspect2());
}

void ScenarioEvent::OnDestroy() {
    if (auto* anim = _Anim.get()) anim->Stop();
}

// The story number is fixed by the scene's opener and the round is read once, so the pages belong
// to the same telling. blackRevealed delays the return of the black panel to the next page, which
// leaves the picture uncovered for the human and death parts of the same page.
engine::Routine ScenarioEvent::PageSequence() {
    bool blackRevealed = false;
    const int round = SavedRound();
    for (int index = 1;; ++index) {
        Page page = FetchPage(EventNo, round, EventPrefix, index);
        if (page.Empty()) {
            Close();
            co_return;
        }
        pageIndex_ = index;
        if (blackRevealed) {
            FadeTo(_Black.get(), 1.f, _TransitionSec);
            blackRevealed = false;
        }
        if (page.Map) co_await MapPart(std::move(*page.Map), index);
        if (page.Black) {
            co_await BlackPart(std::move(*page.Black), index);
            blackRevealed = true;
        }
        if (page.Human) co_await HumanPart(std::move(*page.Human), index);
        if (page.Death) co_await DeathPart(std::move(*page.Death), index);
    }
}

engine::Routine ScenarioEvent::MapPart(std::vector<std::string> lines, int index) {
    if (auto* marker = _TargetMap.get()) {
        marker->SetActive(SavedRound() < 2);  // the marker points at the next target in the first round only
        if (auto* at = ObjectAt(_PositionMap, EventNo)) marker->transform()->SetPosition(at->transform()->position());
        spinMap_ = Spin(marker);
    }
    co_await ShowPanel(_WorldMap.get(), index);
    co_await PlayText(std::move(lines));
    // The marker keeps spinning during the fade-out and stops when the panel is gone.
    HidePanel(_WorldMap.get(), [this] { spinMap_.Cancel(); });
}

// Works the other way round from the other parts: the panel fades out to uncover what lies behind
// it, and PageSequence fades it back in.
engine::Routine ScenarioEvent::BlackPart(std::vector<std::string> lines, int index) {
    FadeTo(_Black.get(), 0.f, _TransitionSec);
    co_await engine::WaitForSeconds(Pause(index));
    co_await PlayText(std::move(lines));
}

engine::Routine ScenarioEvent::HumanPart(std::vector<std::string> lines, int index) {
    auto* image = _ImageHuman.get();
    const engine::Vec2* center = At(_HumanCenterPos, EventNo);
    auto* point = ObjectAt(_PositionHuman, EventNo);
    if (image && center && point) {
        // Bring the aimed point of the portrait under the mark.
        const engine::Vec3 p = point->transform()->localPosition();
        const float s = image->transform()->localScale().x;
        if (auto* mark = _TargetHuman.get()) mark->transform()->SetLocalPosition({center->x, center->y, 0.f});
        // The point's local position is scaled by the portrait and taken off the centre. With
        // centre (100, 50), point (20, 10) and scale 2 the portrait goes to (60, 30), and the
        // point lands on 60 + 40 = 100 and 30 + 20 = 50. Only the x scale is read, so the portrait
        // must be scaled evenly.
        image->transform()->SetLocalPosition({center->x - p.x * s, center->y - p.y * s, -p.z * s});
        if (auto* mini = _TargetHumanMini.get()) {
            const float m = mini->transform()->localScale().x;
            mini->transform()->SetLocalPosition(miniStart_ + p * m);
        }
    }
    spinHuman_ = Spin(_TargetHuman.get());
    spinMini_ = Spin(_TargetHumanMini.get());
    if (transition_) co_await engine::WaitForSeconds(_TransitionSec);
    co_await ShowPanel(_Human.get(), index);
    co_await PlayText(std::move(lines));
    HidePanel(_Human.get(), [this] {
        spinHuman_.Cancel();
        spinMini_.Cancel();
    });
}

engine::Routine ScenarioEvent::DeathPart(std::vector<std::string> lines, int index) {
    co_await ShowPanel(_Death.get(), index);
    co_await PlayText(std::move(lines));
    HidePanel(_Death.get(), nullptr);
}

// Alpha is set to 0 before the panel is activated, so it does not flash up at full strength. If an
// earlier panel is still fading out, its transition time is waited for first.
engine::Routine ScenarioEvent::ShowPanel(engine::GameObject* panel, int index) {
    SetAlpha(panel, 0.f);
    co_await engine::NextFrame();
    if (transition_) co_await engine::WaitForSeconds(_TransitionSec);
    if (panel) {
        panel->SetActive(true);
        FadeTo(panel, 1.f, _TransitionSec);
    }
    co_await engine::WaitForSeconds(Pause(index));
}

// Starts the fade and returns at once; the panel is switched off and the follow-up run when it
// completes. With no fade to wait for, the same steps run immediately, so transition_ is not left
// set.
void ScenarioEvent::HidePanel(engine::GameObject* panel, std::function<void()> then) {
    transition_ = true;
    auto done = [this, panel, then = std::move(then)] {
        transition_ = false;
        if (panel) panel->SetActive(false);
        if (then) then();
    };
    if (auto fade = FadeTo(panel, 0.f, _TransitionSec); fade.IsActive()) fade.OnComplete(std::move(done));
    else done();
}

// Turns the first child of the mark, two full turns per _RotateSec. An earlier spin is cancelled
// and the angle reset so that repeated pages do not stack tweens. The linear ease keeps the speed
// even from loop to loop.
engine::TweenHandle ScenarioEvent::Spin(engine::GameObject* mark) {
    if (!mark || mark->transform()->childCount() == 0) return {};
    auto* child = mark->transform()->GetChild(0);
    engine::Tweens::Cancel(child);
    child->SetLocalEulerAngles({0.f, 0.f, 0.f});
    return engine::Tweens::RotateZ(child, -720.f, _RotateSec).SetEase(engine::Ease::Linear).SetLoops(999);
}

void ScenarioEvent::ShowLine(const std::string& line) {
    auto* text = _Text.get();
    if (text) text->SetText(line);
    if (auto* anim = _Anim.get()) {
        // The text is set first because the count is taken from it. 25 characters at 10 per second
        // type for 2.5 seconds.
        const float chars = text ? static_cast<float>(text->characterCount()) : static_cast<float>(line.size());
        anim->Play(line, chars / kCharsPerSec);
    }
}

// Returns when the last line has been tapped away and the text has faded. A tap counts on release:
// while a line is typing it completes the line, and the next one moves on, so two lines take up to
// four taps.
engine::Routine ScenarioEvent::PlayText(std::vector<std::string> lines) {
    if (lines.empty()) co_return;
    FadeTo(_CanvasGroup.get(), 1.f, kTextFadeSec);
    std::size_t line = 0;
    ShowLine(lines[0]);
    bool ignoreRelease = engine::Input::GetMouseButton(0);  // the press that is down now is not a tap on this text
    showingText_ = true;
    for (;;) {
        co_await engine::NextFrame();
        if (!engine::Input::GetMouseButtonUp(0)) continue;
        if (ignoreRelease) {
            ignoreRelease = false;
            continue;
        }
        if (auto* anim = _Anim.get(); anim && !anim->isComplete()) {
            anim->Complete();
            continue;
        }
        if (++line < lines.size()) {
            ShowLine(lines[line]);
            continue;
        }
        break;
    }
    showingText_ = false;
    // Unscaled time lets this fade finish, and the wait below end, even when the game's time scale
    // is 0.
    auto fade = FadeTo(_CanvasGroup.get(), 0.f, kTextFadeSec).SetUnscaledTime();
    co_await engine::WaitWhile([fade] { return fade.IsActive(); });
}

// The guard keeps a second call from sending the event twice. ScenarioFinished goes out from the
// fade's callback, because Eventer unloads this scene on it; without a fade manager it goes out at
// once.
void ScenarioEvent::Close() {
    if (closing_) return;
    closing_ = true;
    auto finished = [this] {
        // Only this scene's own tweens (the rest die with the scene): the screens of the game
        // underneath keep theirs.
        spinMap_.Cancel();
        spinHuman_.Cancel();
        spinMini_.Cancel();
        if (auto* gc = GameController::Instance()) gc->SendEvent(GameEvent::ScenarioFinished);
    };
    if (auto* fade = Core::FadeManager::Instance()) fade->BlackOut(_FadeSec, finished);
    else finished();
    if (auto* sound = SoundManager::Instance()) sound->StopBgm(-1, _FadeSec);
}

}  // namespace App::Scenario
