/*
 * Plays the game by sending pointer gestures through a PilotHands input back-end. Install
 * registers that back-end and a LateUpdate hook that runs Think, while Watch keeps status_ and
 * waitTap_ current from the controller's streams. Think acts only when the hands are idle and
 * offers the turn to its helpers in a fixed order, where the first to take it ends the frame.
 * During play that leads to steering the craft, otherwise to tapping adverts, buttons or the start
 * prompt.
 */
#include "app/Pilot.h"
#include "app/PilotDodge.h"
#include "app/PilotSpecial.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/base/Tag.h"
#include "game/flow/GameController.h"

namespace ov {

using engine::Vec2;

namespace {

std::string Lower(std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// How much a player would want to press a button, by what it says it does.
int Preference(const engine::GameObject* go) {
    // Joins the names from the button up through its parents, so a plain button inside a "Retry"
    // panel still scores 100. The length check stops the climb in deep hierarchies.
    std::string n;
    for (const engine::Transform* t = go->transform(); t && n.size() < 200; t = t->parent())
        n += Lower(t->gameObject()->name()) + "/";
    static const std::pair<const char*, int> wants[] = {
        {"retry", 100}, {"next", 90}, {"decide", 80}, {"ok", 70}, {"yes", 60}, {"start", 60}, {"close", 40}, {"back", 30},
    };
    static const char* avoid[] = {"share", "review", "ranking", "gacha", "custom", "enhance", "equip", "video", "ad"};
    int score = 10;
    for (auto& [word, s] : wants)
        if (n.find(word) != std::string::npos) score = std::max(score, s);
    // Penalties look at the button's own name only and add up: one whose name holds both "share"
    // and "video", with no wanted word in its path, ends at 10 - 50 - 50 = -90.
    std::string own = Lower(go->name());
    for (const char* word : avoid)
        if (own.find(word) != std::string::npos) score -= 50;
    return score;
}

Vec2 ScreenOf(engine::Vec3 world) {
    if (auto* cam = engine::Camera::main()) {
        auto s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Without a main camera, assume 150 pixels per world unit around the middle of a 1080 x 1920
    // screen: world x 2 lands at 840.
    return {540.f + world.x * 150.f, 960.f + world.y * 150.f};
}

}  // namespace

void Pilot::Install() {
    hands_ = std::make_shared<PilotHands>();
    engine::Input::AddBackend(hands_);
    // Room for a crowded field, so the look-ups do not grow their buffers in the middle of a play.
    found_.reserve(1024);
    enemies_.reserve(1024);
    shells_.reserve(1024);
    hook_ = engine::FrameLoop::AddHook(engine::FramePhase::LateUpdate, [this] { Think(); }, 100);
}

// The subscriptions and the hook capture this, so they have to be gone before the members are.
Pilot::~Pilot() {
    subs_.Dispose();
    if (hook_) engine::FrameLoop::RemoveHook(hook_);
    if (hands_) engine::Input::RemoveBackend(hands_);
}

void Pilot::Watch() {
    auto* gc = App::GameController::Instance();
    if (!gc) return;
    // The address alone is not enough, as a new controller may be allocated where a destroyed one
    // was; the token tells whether the watched one still lives.
    if (gc == watchedController_ && watched_.Alive()) return;
    subs_.Clear();
    watchedController_ = gc;
    watched_ = engine::OwnerToken(gc);
    gc->StreamStatus().Subscribe([this](App::GameStatus s) {
        status_ = s;
        idleInit_ = 0;
        if (s == App::GameStatus::Play) spend_.NewPlay();
        if (s != App::GameStatus::Init) waitTap_ = false;
        // Lift the finger at every status change, so that a drag begun in play does not carry over
        // into the next screen.
        if (hands_) {
            hands_->Release();
        }
    }).AddTo(subs_);
    gc->StreamEvent().Subscribe([this](App::GameEvent e) {
        if (e == App::GameEvent::WaitTap) waitTap_ = true;
    }).AddTo(subs_);
}

// Taps the button with the highest Preference; on a tie the first one found stays, as the
// comparison is strict. Returns false when nothing qualifies.
bool Pilot::TapAButton() {
    // Visible, interactable buttons that are the top-most thing under their own centre.
    engine::Selectable* best = nullptr;
    int bestScore = std::numeric_limits<int>::min();
    Vec2 bestAt;
    for (auto* s : engine::FindObjectsOfType<engine::Selectable>()) {
        if (!s->IsInteractable()) continue;
        auto* rt = dynamic_cast<engine::RectTransform*>(s->transform());
        if (!rt) continue;
        engine::Rect r = rt->screenRect();
        if (r.width < 8 || r.height < 8) continue;
        Vec2 c = r.center();
        if (c.x < 0 || c.x > 1080 || c.y < 0 || c.y > 1920) continue;
        auto hits = engine::EventSystem::current().RaycastAll(c);
        if (hits.empty()) continue;
        // The top-most hit must be the button itself or a child of it.
        auto* top = hits.front().gameObject;
        // A button covered at its centre, by a dialog for instance, has another object on top and
        // is skipped.
        if (!top || !top->transform()->IsChildOf(s->transform())) continue;
        int score = Preference(s->gameObject());
        if (score > bestScore) {
            bestScore = score;
            best = s;
            bestAt = c;
        }
    }
    // Negative scores are refused even when there is no other choice: a lone "share" button has 10
    // - 50 = -40 and is left alone.
    if (!best || bestScore < 0) return false;
    hands_->Tap(bestAt, 4);
    if (std::getenv("OV_PILOT_TRACE")) std::fprintf(stderr, "pilot: frame %d tap %s at %.0f,%.0f\n", frame_, best->gameObject()->name().c_str(), bestAt.x, bestAt.y);
    return true;
}

void Pilot::Fly() {
    auto* craft = engine::GameObject::FindWithTag(App::Tag::Unit::Player);
    if (!craft) return;
    Vec2 me = ScreenOf(craft->transform()->position());
    // Aim under the nearest enemy; keep out of the way of enemies and their shells.
    Vec2 target{me.x, 360.f};
    float bestDx = std::numeric_limits<float>::max();
    auto& enemies = enemies_;
    auto& shells = shells_;
    enemies.clear();
    shells.clear();
    engine::GameObject::FindGameObjectsWithTag(App::Tag::Unit::Enemy, found_);
    for (auto* e : found_) {
        Vec2 p = ScreenOf(e->transform()->position());
        if (p.y < 0 || p.y > 1920 || p.x < 0 || p.x > 1080) continue;
        enemies.push_back({e, p});
        // Only enemies more than 300 pixels above the craft are aimed at, and nearest means
        // sideways distance. With the craft at 540,360 and enemies at 700,900 and 500,640, the aim
        // goes to x 700, as 640 is not above 660. With no match the craft keeps its x.
        if (p.y > me.y + 300 && std::fabs(p.x - me.x) < bestDx) {
            bestDx = std::fabs(p.x - me.x);
            target.x = p.x;
        }
    }
    // found_ is reused for the shells, so the enemies had to be copied out before this.
    engine::GameObject::FindGameObjectsWithTag(App::Tag::Unit::EnemyShell, found_);
    for (auto* e : found_) shells.push_back({e, ScreenOf(e->transform()->position())});
    target = dodge_.Steer(me, target, shells, enemies);
    target.x = std::clamp(target.x, 80.f, 1000.f);
    target.y = std::clamp(target.y, 200.f, 900.f);
    // Relative drag: the finger moves by what the craft should move.
    if (!hands_->down()) hands_->Press(fingerHome_);
    Vec2 delta = target - me;
    float len = delta.Length();
    float step = 36.f;  // pixels per frame, a brisk thumb
    // Scaling both axes keeps the direction: a wanted move of 90,0 is cut to 36,0 and the rest
    // follows in later frames.
    if (len > step) delta = delta * (step / len);
    Vec2 finger = hands_->position() + delta;
    // The finger drifts away from the craft as relative moves add up, so it can reach the edge
    // while the craft still has room. The craft's move is skipped for this frame.
    if (finger.x < 20 || finger.x > 1060 || finger.y < 20 || finger.y > 1900) {
        // Out of room for the thumb: lift and put it down again in the middle.
        hands_->Release();
        hands_->Press(fingerHome_);
        return;
    }
    hands_->DragTo(finger, 1);
}

void Pilot::Think() {
    ++frame_;
    Watch();
    if (!hands_ || !hands_->Idle()) return;
    // The cooldown counts down in any status but holds back only the screens outside play;
    // steering goes on meanwhile.
    if (cooldown_ > 0) {
        --cooldown_;
        if (status_ != App::GameStatus::Play) return;
    }
    // Asked before the play branch, so the tutorial can take over during play too.
    if (tutorial_.Think(*hands_, frame_)) return;
    if (status_ == App::GameStatus::Play) {
        if (TapSpecialWhenReady(*hands_, frame_)) return;
        Fly();
        return;
    }
    if (story_.Think(*hands_, frame_)) return;
    // Fly leaves the finger down between frames; it must be up before a button can be tapped.
    if (hands_->down()) hands_->Release();
    if (cooldown_ > 0) return;
    if (adverts_.Think(*hands_, frame_)) {
        cooldown_ = 30;
        return;
    }
    if (spend_.Think(*hands_, frame_)) return;
    if (TapAButton()) {
        cooldown_ = 30;
        return;
    }
    // Waiting at the start prompt (or nothing else to do for a while): tap the field.
    if (status_ == App::GameStatus::Init && !waitTap_ && ++idleInit_ > 90) waitTap_ = true;
    // waitTap_ stays set after the tap, so the prompt is tapped again after each cooldown until
    // the status leaves Init. Without a WaitTap event, the 91st pass that finds nothing else to do
    // sets it.
    if (status_ == App::GameStatus::Init && waitTap_) {
        idleInit_ = 0;
        hands_->Tap({540.f, 760.f}, 3);
        if (std::getenv("OV_PILOT_TRACE")) std::fprintf(stderr, "pilot: frame %d tap the start prompt\n", frame_);
        cooldown_ = 30;
        return;
    }
}

}  // namespace ov
