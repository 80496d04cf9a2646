#include "app/PilotSpend.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/PilotHands.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBase.h"
#include "game/view/EquipmentSlot.h"
#include "game/view/WeaponSelectItem.h"

namespace ov {

namespace {

Core::UI::UIBase* OpenScreen(const char* name) {
    for (auto* ui : engine::FindObjectsOfType<Core::UI::UIBase>(true))
        if (ui->TypeName() == name && ui->IsShow()) return ui;
    return nullptr;
}

// The centre of `go` when it is the top-most thing there (a player can reach it).
bool Reachable(engine::GameObject* go, engine::Vec2& at) {
    if (!go || !go->activeInHierarchy()) return false;
    auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
    if (!rt) return false;
    at = rt->screenRect().center();
    auto hits = engine::EventSystem::current().RaycastAll(at);
    return !hits.empty() && hits.front().gameObject && hits.front().gameObject->transform()->IsChildOf(go->transform());
}

bool Usable(engine::GameObject* go) {
    auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
    return !b || b->IsInteractable();
}

// A pull is affordable when the draw button is lit (its tint is white, not the greyed one).
bool DrawLit(Core::UI::UIBase* gacha) {
    auto* go = Core::UI::FindInTree(gacha->RootObject(), "ButtonGacha");
    auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
    return b && b->colors().normalColor.r > 0.99f;
}

// Some slot's price is lit: the balance pays its next level.
bool AnyLit(Core::UI::UIBase* upgrade) {
    for (auto* slot : upgrade->ScreenObject()->GetComponentsInChildren<App::View::EquipmentSlot>())
        if (slot->Equip() && slot->_TextCost && slot->_TextCost->alpha() >= 0.99f) return true;
    return false;
}

}  // namespace

void PilotSpend::NewPlay() {
    shopped_ = pulled_ = upgraded_ = false;
    // Every third trip a look at the weapons and an equip by hand.
    equipped_ = trips_++ % 3 != 0;
    equipStep_ = 0;
    waited_ = 0;
}

bool PilotSpend::TapObject(PilotHands& hands, const char* what, void* object, int frame) {
    auto* go = static_cast<engine::GameObject*>(object);
    engine::Vec2 at;
    if (!go || !Usable(go) || !Reachable(go, at)) return false;
    hands.Tap(at, 3);
    wait_ = 24;
    if (std::getenv("OV_PILOT_TRACE")) std::fprintf(stderr, "pilot: frame %d tap %s\n", frame, what);
    return true;
}

// The equipment screen: a card's details, then a slot and a weapon that is not equipped.
bool PilotSpend::ThinkEquipment(PilotHands& hands, int frame) {
    Core::UI::UIBase* screen = OpenScreen("Equipment");
    std::vector<App::View::WeaponSelectItem*> cards;
    for (auto* item : screen->ScreenObject()->GetComponentsInChildren<App::View::WeaponSelectItem>())
        if (item->_Slot < 0 && item->Parameter() && item->gameObject()->activeInHierarchy()) cards.push_back(item);
    auto freeCard = [&]() -> App::View::WeaponSelectItem* {
        for (auto* c : cards)
            if (!c->_EnhancementBg || !c->_EnhancementBg->activeSelf()) return c;
        return nullptr;
    };
    switch (equipStep_) {
    case 0:
        ++equipStep_;
        if (!cards.empty() && TapObject(hands, "Equipment/a weapon card", cards.front()->gameObject(), frame)) return true;
        [[fallthrough]];
    case 1:
        ++equipStep_;
        if (freeCard() && Tap(hands, "Equipment", "Slot2", frame)) return true;
        [[fallthrough]];
    case 2:
        ++equipStep_;
        if (auto* c = freeCard(); c && TapObject(hands, "Equipment/a free weapon card", c->gameObject(), frame)) return true;
        [[fallthrough]];
    default:
        equipped_ = true;
        return Tap(hands, "Equipment", "ButtonClose", frame);
    }
}

bool PilotSpend::Tap(PilotHands& hands, const char* screen, const char* button, int frame, int holdFrames) {
    Core::UI::UIBase* ui = OpenScreen(screen);
    engine::GameObject* go = ui ? Core::UI::FindInTree(ui->RootObject(), button) : nullptr;
    engine::Vec2 at;
    if (!go || !Usable(go) || !Reachable(go, at)) return false;
    hands.Tap(at, holdFrames);
    wait_ = holdFrames > 10 ? 20 : 24;
    if (std::getenv("OV_PILOT_TRACE"))
        std::fprintf(stderr, "pilot: frame %d %s %s/%s\n", frame, holdFrames > 10 ? "hold" : "tap", screen, button);
    return true;
}

bool PilotSpend::Think(PilotHands& hands, int frame) {
    if (wait_ > 0) {
        --wait_;
        return true;
    }
    if (std::getenv("OV_PILOT_TRACE") && frame % 120 == 0) {
        std::string open;
        for (auto* ui : engine::FindObjectsOfType<Core::UI::UIBase>(true))
            if (ui->IsShow()) open += ui->TypeName() + " ";
        std::fprintf(stderr, "pilot: frame %d screens [%s] fading %d\n", frame, open.c_str(), int(Core::UI::UIBase::IsTransition()));
    }
    if (Core::UI::UIBase::IsTransition()) return true;
    // A weapon card (a gacha result, or one chosen on the equipment screen): a look, then equip
    // it when that is offered, else close it.
    if (OpenScreen("WeaponDetails")) {
        if (!looked_) {
            looked_ = true;
            wait_ = 45;
            return true;
        }
        looked_ = false;
        return Tap(hands, "WeaponDetails", "ButtonEquip", frame) || Tap(hands, "WeaponDetails", "ButtonClose", frame);
    }
    if (OpenScreen("Equipment")) return ThinkEquipment(hands, frame);
    // The odds and the weapons of the gacha: a read, then back.
    if (OpenScreen("MessagePopup")) {
        if (!looked_) {
            looked_ = true;
            wait_ = 90;
            return true;
        }
        looked_ = false;
        return Tap(hands, "MessagePopup", "ButtonClose", frame);
    }

    if (Core::UI::UIBase* gacha = OpenScreen("Gacha")) {
        // The lever is turning: watch.
        if (auto* group = gacha->RootCanvasGroup(); group && !group->interactable()) return true;
        // On the first trip, a look at the odds first.
        if (!readRates_) {
            readRates_ = true;
            if (Tap(hands, "Gacha", "ButtonGoods", frame)) return true;
        }
        if (pulls_ < 6 && DrawLit(gacha) && Tap(hands, "Gacha", "ButtonGacha", frame)) {
            ++pulls_;
            wait_ = 40;
            return true;
        }
        pulled_ = true;
        return Tap(hands, "Gacha", "ButtonClose", frame);
    }

    if (Core::UI::UIBase* upgrade = OpenScreen("Enhancement")) {
        // A loadout of the strongest weapons first, then the levels.
        if (!strongest_) {
            strongest_ = true;
            if (Tap(hands, "Enhancement", "ButtonStrongest", frame)) return true;
        }
        if (taps_ < 40) {
            // A slot that went dark after a long press is not pressed long again at once.
            if (held_ && !AnyLit(upgrade)) held_ = false;
            for (auto* slot : upgrade->ScreenObject()->GetComponentsInChildren<App::View::EquipmentSlot>()) {
                auto* cost = slot->_TextCost.get();
                if (!slot->Equip() || !cost || cost->alpha() < 0.99f) continue;
                const std::string name = slot->gameObject()->name();
                // Now and then a long press, as a player who found out about it would; once the
                // hint was seen, a slot still lit after a long press gets another one.
                const bool hold = taps_ % 6 == 5 || (taps_ > 6 && held_);
                held_ = hold;
                if (Tap(hands, "Enhancement", name.c_str(), frame, hold ? 150 : 3)) {
                    ++taps_;
                    return true;
                }
            }
        }
        upgraded_ = true;
        return Tap(hands, "Enhancement", "ButtonClose", frame);
    }

    if (OpenScreen("Custom")) {
        if (!pulled_) {
            pulls_ = 0;
            if (Tap(hands, "Custom", "ButtonGacha", frame)) return true;
            pulled_ = true;
        }
        if (!equipped_) {
            equipStep_ = 0;
            if (Tap(hands, "Custom", "ButtonEquipment", frame)) return true;
            equipped_ = true;
        }
        if (!upgraded_) {
            taps_ = 0;
            strongest_ = false;
            if (Tap(hands, "Custom", "ButtonEnhancement", frame)) return true;
            upgraded_ = true;
        }
        shopped_ = true;
        return Tap(hands, "Custom", "ButtonClose", frame);
    }

    if (OpenScreen("Result") && !shopped_) {
        if (Tap(hands, "Result", "ButtonCustom", frame)) return true;
        // The buttons pop in: wait for them, but not for ever.
        if (++waited_ < 300) return true;
        shopped_ = true;
    }
    return false;
}

}  // namespace ov
