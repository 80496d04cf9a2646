#include "demo/ScreensDemo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "game/ad/AdVideo.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/flow/GameController.h"
#include "game/scenario/ScenarioEvent.h"
#include "game/scenario/ScenarioText.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/save/SaveManager.h"
#include "game/view/GameOver.h"
#include "game/text/TextData.h"
#include "game/ui/CommonPopup.h"
#include "game/ui/PopupSystem.h"

namespace App::View {

namespace {
// Rewarded video of the sample scene: ready at once, rewards at once.
class DemoVideo : public Ad::AdVideo {
public:
    void ShowAd() override { Complete(); }
};

// The shown objects named `name` under `root`, in drawing order.
void FindShown(engine::GameObject* root, const std::string& name, std::vector<engine::GameObject*>& found) {
    if (!root || !root->activeSelf()) return;
    if (root->name() == name) found.push_back(root);
    for (auto* child : root->transform()->children()) FindShown(child->gameObject(), name, found);
}
}  // namespace

void ScreensDemo::Awake() {
    // The sample shows its screens, not the first play's tutorial and story (the save is read by
    // now; nothing here is stored unless the run saves).
    if (auto* save = SaveManager::Instance(); save && save->Game().PlayCount == 0) {
        save->Game().PlayCount = 1;
        save->Game().ScenarioFlag.EventNo = 0;
    }
    if (!_Adverts) return;
    auto* ad = gameObject()->AddComponent<DemoVideo>();
    Ad::AdVideo::SetFacadeInstance(ad);
    ad->StreamLoad.SetValue(true);
}

void ScreensDemo::OpenScreen() {
    auto* popup = Core::UI::PopupSystem::Instance();
    if (!popup) return;
    auto param = std::make_shared<Core::UI::PopupParam>();
    if (_OpenScreen == "CommonPopup")
        param->ArgmentObject = CommonPopup::PopupParam{CommonPopup::PopupType::Double, "Text_Review1", ""};
    if (_OpenScreen == "MessagePopup")
        param->ArgmentObject = MessagePopup::PopupParam{TextData::Get("Text_Gacha_Introduction_Title"),
                                                        TextData::Get("Text_Gacha_Introduction_Comment")};
    popup->Show(_OpenScreen, param);
}


void ScreensDemo::Press(std::size_t index) {
    // The names in _Press one after the other, each tapped where a player would.
    std::vector<std::string> names;
    for (std::size_t start = 0; start <= _Press.size();) {
        const std::size_t comma = std::min(_Press.find(',', start), _Press.size());
        names.push_back(_Press.substr(start, comma - start));
        start = comma + 1;
    }
    if (index >= names.size()) return;
    // "Name" is the one drawn on top, "Name@first" the first of a list.
    std::string name = names[index];
    const bool first = name.size() > 6 && name.ends_with("@first");
    if (first) name.resize(name.size() - 6);
    std::vector<engine::GameObject*> shown;
    FindShown(engine::GameObject::FindWithTag("CanvasUI"), name, shown);
    engine::GameObject* target = shown.empty() ? nullptr : first ? shown.front() : shown.back();
    auto* rect = target ? dynamic_cast<engine::RectTransform*>(target->transform()) : nullptr;
    if (!rect) {
        std::fprintf(stderr, "ScreensDemo: no \"%s\" to press\n", names[index].c_str());
        return;
    }
    const engine::Vec2 at = rect->screenRect().center();
    engine::Input::Inject({engine::PointerEvent::Kind::Down, at});
    engine::Input::Inject({engine::PointerEvent::Kind::Up, at});
    engine::Scheduler::After(engine::OwnerToken(this), _PressAfterSec, [this, index] { Press(index + 1); });
}

void ScreensDemo::Start() {
    auto* gc = GameController::Instance();
    if (!gc) return;
    const engine::OwnerToken me(this);
    // Story texts before the start prompt, and the balloons that come up later: read on, a tap
    // every 1.5 s (a tap during the balloon's 1 s closing fade would start the fade again).
    engine::Scheduler::EveryFrame(me, [this] {
        if (waitTap_ && !engine::FindObjectOfType<Scenario::ScenarioText>() &&
            !engine::FindObjectOfType<Scenario::ScenarioEvent>())
            return;
        if (++readFrames_ % 90 != 0) return;
        // With OV_STORY_SHOTS=DIR (a window run), a screenshot of what each tap reads on from.
        if (const char* dir = std::getenv("OV_STORY_SHOTS")) {
            char name[48];
            std::snprintf(name, sizeof name, "/read-%06d.png", readFrames_);
            engine::Renderer::RequestScreenshot(std::string(dir) + name, -1);
        }
        engine::Input::Inject({engine::PointerEvent::Kind::Down, {540.f, 1500.f}});
        engine::Input::Inject({engine::PointerEvent::Kind::Up, {540.f, 1500.f}});
    });
    gc->StreamEvent()
        .Where([](const GameEvent& e) { return e == GameEvent::WaitTap; })
        .Subscribe([this, me](const GameEvent&) {
            waitTap_ = true;
            engine::Scheduler::After(me, _StartDelay, [this, me] {
                // A tap on the start prompt, as a player would.
                engine::Input::Inject({engine::PointerEvent::Kind::Down, {540.f, 700.f}});
                engine::Input::Inject({engine::PointerEvent::Kind::Up, {540.f, 700.f}});
                playing_ = true;
                engine::Scheduler::EveryFrame(me, [this] {
                    auto* k = GameController::Instance();
                    if (playing_ && k && ++frames_ % 6 == 0) k->AddScore(CustomInteger(_ScorePerKill));
                });
                if (_BossAfterSec >= 0.f)
                    engine::Scheduler::After(me, _BossAfterSec, [] {
                        if (auto* k = GameController::Instance()) {
                            k->SendEvent(GameEvent::StageBoss);
                            k->SetBossVitalityRate(1, 0.62f);
                        }
                    });
                if (_DeathAfterSec >= 0.f)
                    engine::Scheduler::After(me, _DeathAfterSec, [] {
                        if (auto* k = GameController::Instance()) k->SendEvent(GameEvent::Death);
                    });
                engine::Scheduler::After(me, _PlaySec, [this, me] {
                    playing_ = false;
                    if (auto* k = GameController::Instance()) {
                        if (_StageClear) {
                            k->SetBossVitalityRate(1, 0.f, false);
                            k->SendEvent(GameEvent::StageClear);  // its texts are read as above
                        } else {
                            k->SendStatus(GameStatus::GameOver);
                        }
                    }
                    if (_DecideAfterSec < 0.f) return;
                    engine::Scheduler::After(me, _DecideAfterSec, [this, me] {
                        if (auto* go = engine::FindObjectOfType<GameOver>(true); go && go->IsShow()) go->OnDecide();
                        if (_OpenScreen.empty()) return;
                        engine::Scheduler::After(me, _OpenAfterSec, [this, me] {
                            OpenScreen();
                            if (!_Press.empty()) engine::Scheduler::After(me, _PressAfterSec, [this] { Press(0); });
                        });
                    });
                });
            });
        })
        .AddTo(this);
}

}  // namespace App::View
