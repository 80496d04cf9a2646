#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/PilotAdverts.h"
#include "app/PilotDodge.h"
#include "app/PilotHands.h"
#include "app/PilotSpend.h"
#include "app/PilotStory.h"
#include "app/PilotTutorial.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/rx/Disposable.h"
#include "game/base/Types.h"

namespace ov {

// The demo pilot: looks at what a player sees (screens, buttons, the craft, enemies) and plays
// through pointer input only.
class Pilot {
public:
    Pilot() = default;
    Pilot(const Pilot&) = delete;
    Pilot& operator=(const Pilot&) = delete;
    ~Pilot();
    void Install();
    // Once per frame, after the game has run (LateUpdate phase): plans the next gestures.
    void Think();

private:
    void Watch();
    bool TapAButton();
    void Fly();

    std::shared_ptr<PilotHands> hands_;
    PilotAdverts adverts_;
    PilotDodge dodge_;
    // What it looks at each frame, in buffers kept from frame to frame.
    std::vector<engine::GameObject*> found_;
    std::vector<PilotSighting> enemies_, shells_;
    PilotSpend spend_;
    PilotStory story_;
    PilotTutorial tutorial_;
    std::uint64_t hook_ = 0;
    engine::OwnerToken watched_;
    const void* watchedController_ = nullptr;
    engine::CompositeDisposable subs_;
    App::GameStatus status_ = App::GameStatus::Init;
    bool waitTap_ = false;
    int cooldown_ = 0;
    int frame_ = 0;
    int idleInit_ = 0;
    float dodgeUntil_ = 0.f;
    engine::Vec2 fingerHome_{540, 420};
};

}  // namespace ov
