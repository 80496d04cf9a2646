#include "app/PilotAdverts.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ad/HouseAdNetwork.h"
#include "game/text/TextData.h"
#include "game/view/GameOver.h"
#include "game/view/Present.h"

namespace ov {

namespace {

// The centre of a button a finger can press: visible, interactable and on top.
bool Pressable(engine::Selectable* s, engine::Vec2& at) {
    if (!s || !s->isActiveAndEnabled() || !s->IsInteractable()) return false;
    auto* rt = dynamic_cast<engine::RectTransform*>(s->transform());
    if (!rt) return false;
    const engine::Rect r = rt->screenRect();
    if (r.width < 8 || r.height < 8) return false;
    const engine::Vec2 c = r.center();
    if (c.x < 0 || c.x > 1080 || c.y < 0 || c.y > 1920) return false;
    auto hits = engine::EventSystem::current().RaycastAll(c);
    if (hits.empty() || !hits.front().gameObject || !hits.front().gameObject->transform()->IsChildOf(s->transform()))
        return false;
    at = c;
    return true;
}

bool Tap(PilotHands& hands, engine::Selectable* s, const char* what, int frame) {
    engine::Vec2 at;
    if (!Pressable(s, at)) return false;
    hands.Tap(at, 4);
    if (std::getenv("OV_PILOT_TRACE")) std::fprintf(stderr, "pilot: frame %d tap %s at %.0f,%.0f\n", frame, what, at.x, at.y);
    return true;
}

}  // namespace

bool PilotAdverts::FullScreenAdvert(PilotHands& hands, int frame) {
    auto* net = engine::FindObjectOfType<Ad::HouseAdNetwork>();
    const Ad::HouseAdParts* parts = net ? net->BuiltParts() : nullptr;
    if (!parts || !parts->_Full || !parts->_Full->activeInHierarchy()) return false;
    // A video is left only once its label says the reward is earned.
    if (auto* label = parts->_FullCount.get(); label && net->CurrentShowing() == Ad::HouseAdNetwork::Showing::Rewarded &&
                                               label->text() != App::TextData::Get("Text_HouseAd_Rewarded"))
        return true;
    Tap(hands, parts->_FullClose.get(), "the advert's close button", frame);
    return true;  // nothing else can be pressed under it
}

bool PilotAdverts::Think(PilotHands& hands, int frame) {
    if (FullScreenAdvert(hands, frame)) return true;

    auto* over = engine::FindObjectOfType<App::View::GameOver>();
    const bool gameOver = over && over->IsShow();
    if (gameOver && !gameOverSeen_) watchVideo_ = ++gameOvers_ % VideoEvery == 0;
    gameOverSeen_ = gameOver;
    if (gameOver && watchVideo_ && Tap(hands, over->_BtnAds.get(), "the video button", frame)) {
        watchVideo_ = false;  // once per screen
        return true;
    }

    // The present slides in; press it once it has come to rest.
    auto* present = engine::FindObjectOfType<App::View::Present>();
    auto* button = present && present->_Present ? present->_Present->GetComponent<engine::Button>() : nullptr;
    engine::Vec2 at;
    if (!Pressable(button, at)) {
        presentSeen_ = 0;
        return false;
    }
    if (++presentSeen_ < 60) return true;  // nothing else meanwhile: the present is worth the wait
    presentSeen_ = 0;
    return Tap(hands, button, "the present", frame);
}

}  // namespace ov
