#include "demo/ScreensDemo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "game/ad/AdVideo.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/flow/GameController.h"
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

void ScreensDemo::Start() {
    auto* gc = GameController::Instance();
    if (!gc) return;
    const engine::OwnerToken me(this);
    // Story texts before the start prompt: read on, a tap every 1.5 s (a tap during the balloon's
    // 1 s closing fade would start the fade again).
    engine::Scheduler::EveryFrame(me, [this] {
        if (waitTap_ || ++frames_ % 90 != 0) return;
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
                            k->SendEvent(GameEvent::StageClear);
                            // Read the clear texts: a tap a second until the game-over screen is up.
                            engine::Scheduler::EveryFrame(me, [this] {
                                auto* over = engine::FindObjectOfType<GameOver>(true);
                                if (over && over->IsShow()) return;
                                if (++frames_ % 60 != 0) return;
                                engine::Input::Inject({engine::PointerEvent::Kind::Down, {540.f, 700.f}});
                                engine::Input::Inject({engine::PointerEvent::Kind::Up, {540.f, 700.f}});
                            });
                        } else {
                            k->SendStatus(GameStatus::GameOver);
                        }
                    }
                    if (_DecideAfterSec < 0.f) return;
                    engine::Scheduler::After(me, _DecideAfterSec, [this, me] {
                        if (auto* go = engine::FindObjectOfType<GameOver>(true); go && go->IsShow()) go->OnDecide();
                        if (_OpenScreen.empty()) return;
                        engine::Scheduler::After(me, _OpenAfterSec, [this] { OpenScreen(); });
                    });
                });
            });
        })
        .AddTo(this);
}

}  // namespace App::View
