/*
 * Runs the weapon draw from payment to refund. A tap on the main button pays with a ticket or
 * coins, while the advert button pays by watching a video; both lead to RunGacha, which picks the
 * weapon, records a new one and installs a per-frame step in _Update. That step waits for the
 * animation and then calls ShowResult, which saves the draw and opens the details popup; closing
 * the popup pays any refund and recomputes the price. The fields mode, result and sale carry one
 * draw across these stages.
 */
#include "game/view/Gacha.h"

#include "engine/core/Scheduler.h"

#include <algorithm>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/base/ScreenUtility.h"
#include "game/base/Utility.h"
#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"
#include "game/save/SaveManager.h"
#include "game/services/Analytics.h"
#include "game/services/Attribution.h"
#include "game/sound/SoundManager.h"
#include "game/base/TutorialState.h"
#include "game/ui/CommonPopup.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"
#include "game/tables/WeaponManager.h"

namespace App::View {

namespace S = Core::UI::Services;

namespace {

// The search resumes behind the inserted text, so a replacement that contains the key is not
// expanded again. `from` must not be empty, since an empty key matches everywhere.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

void PlaySe(SoundManager::Se se) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySe(se);
}

void SetShown(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// The price grows with the number of draws made, and the first is free. With COstN 2, CostA 100
// and CostC 50, a count of 3 costs 2 * 2 * 100 + 50 = 450.
CustomInteger Gacha::Price(int gachaCount, const DataGacha& data) {
    if (gachaCount <= 0) return CustomInteger(0);
    return CustomInteger::Pow(CustomInteger(gachaCount - 1), CustomInteger(data.COstN)) * data.CostA + data.CostC;
}

// Walks the running sum of the weights until it passes `a`. With weights 70, 25, 5, values 0 to 69
// give the first rarity, 70 to 94 the second and 95 to 99 the third. Only the first three weights
// are considered, and a value beyond their sum falls back to R.
Rarity Gacha::RarityOf(int a, const std::vector<int>& probability) {
    int sum = 0;
    for (std::size_t i = 0; i < probability.size() && i < 3; ++i) {
        sum += probability[i];
        if (a < sum) return static_cast<Rarity>(i);
    }
    return Rarity::R;
}

std::string Gacha::GoodsComment(const std::string& format, const DataGacha& data,
                                const std::vector<std::shared_ptr<const WeaponData>>& weapons) {
    // Weights are printed as they stand, not converted to shares of their sum; a missing one reads
    // as 0.
    auto weight = [&data](std::size_t i) { return i < data.Probability.size() ? data.Probability[i] : 0; };
    std::string s = format;
    ReplaceAll(s, "{ssr}", std::to_string(weight(2)));
    ReplaceAll(s, "{sr}", std::to_string(weight(1)));
    ReplaceAll(s, "{r}", std::to_string(weight(0)));
    const std::pair<const char*, Rarity> lists[] = {
        {"{weapon_ssr}", Rarity::SSR}, {"{weapon_sr}", Rarity::SR}, {"{weapon_r}", Rarity::R}};
    for (const auto& [key, rarity] : lists) {
        std::string names;
        for (const auto& w : weapons)
            if (w && w->Rarity == rarity) names += w->WeaponName() + "\n";
        ReplaceAll(s, key, names);
    }
    return s;
}

std::shared_ptr<const WeaponData> Gacha::Get(const std::vector<std::shared_ptr<const WeaponData>>& list) const {
    auto* save = SaveManager::Instance();
    // Until the save holds weapon 100, it is returned without any random draw, provided the list
    // contains it.
    if (!save || !save->GetWeaponData(100)) {
        for (const auto& w : list)
            if (w && w->No == 100) return w;
    }
    const std::vector<int> weights = _DataGacha ? _DataGacha->Probability : std::vector<int>{1};
    int total = 0;
    for (int w : weights) total += std::max(0, w);
    // The upper bound is at least 1, so the random call still gets a usable range when the weights
    // add up to nothing.
    const Rarity rarity = RarityOf(Utility::GetRandom(std::max(total, 1)), weights);
    std::vector<std::shared_ptr<const WeaponData>> pool;
    for (const auto& w : list)
        if (w && w->Rarity == rarity) pool.push_back(w);
    // A table without that rarity still draws a weapon rather than nothing.
    if (pool.empty()) pool = list;
    if (pool.empty()) return nullptr;
    return pool[std::size_t(Utility::GetRandom(int(pool.size())))];
}

// Subscribes to everything that can change the price display or the button. The price is computed
// before the controller's streams are connected, because their handlers compare the balance with
// _CostAmount.
void Gacha::Start() {
    weaponList = WeaponManager::GetValidWeaponData();
    if (auto* screen = ScreenObject())
        if (auto* cg = screen->GetComponentInChildren<engine::CanvasGroup>(true)) group = cg;
    _CostAmount = CustomInteger(0);
    maxLv = 1;
    isAnim = false;
    Core::UI::SetLabel(_TextTicket.get(), " 1" + S::GetText("Text_Gacha_Ticket_Unit"));
    S::OnLanguageChanged()
        .Subscribe([this](const engine::Unit&) {
            Core::UI::SetLabel(_TextTicket.get(), " 1" + S::GetText("Text_Gacha_Ticket_Unit"));
        })
        .AddTo(this);
    S::OnGachaTicket()
        .Subscribe([this](const int& n) {
            _TicketNum = n;
            RefreshButton();
        })
        .AddTo(this);
    // The advert button can be pressed only while a video is ready; whether it is visible is
    // decided separately by CanOfferAdvert.
    S::OnVideoLoaded()
        .Subscribe([this](const bool& ready) { Core::UI::SetButtonInteractable(_BtnGachaAds.get(), ready); })
        .AddTo(this);
    UpdateCost();
    if (_BtnGacha)
        Core::UI::OnClickAsObservable(_BtnGacha.get())
            .ThrottleFirst(0.1)
            .Where([this](const engine::Unit&) { return IsShow() && !isAnim && IsAffordable(); })
            .Subscribe([this](const engine::Unit&) {
                // Set before paying: the coin change reaches RefreshButton through the stream, and
                // the flag keeps it from repainting the button in the middle of a draw.
                isAnim = true;
                auto* gc = GameController::Instance();
                // Tickets go first; coins are touched only when there are none.
                if (_TicketNum <= 0) {
                    if (gc) gc->SetTotalCoin(gc->TotalCoin() - _CostAmount);
                } else if (auto* ui = UIManager::Instance()) {
                    ui->AddGachaTicket(-1);
                }
                RunGacha();
            })
            .AddTo(this);
    if (auto* gc = GameController::Instance()) {
        // Tracks the highest owned level, at least 1, because a newly drawn weapon joins at that
        // level. It is called once directly for the current list and then for each published one.
        auto owned = [this](const GameController::WeaponList& list) {
            maxLv = 1;
            for (const auto& w : list)
                if (w) maxLv = std::max(maxLv, w->Lv());
            RefreshButton();
        };
        owned(gc->OwnedWeapons());
        gc->StreamWeaponList().Subscribe(owned).AddTo(this);
        gc->StreamTotalCoin().Subscribe([this](const CustomInteger&) { RefreshButton(); }).AddTo(this);
        // A game over makes the advert draw available again, so it can be used once between two
        // game overs.
        gc->StreamStatus()
            .Where([](const GameStatus& s) { return s == GameStatus::GameOver; })
            .Subscribe([this](const GameStatus&) { _IsOnceGachaAds = false; })
            .AddTo(this);
    }
    if (_BtnGoodsList)
        Core::UI::OnClickAsObservable(_BtnGoodsList.get())
            .ThrottleFirst(0.1)
            .Subscribe([this](const engine::Unit&) { ShowGoodsList(); })
            .AddTo(this);
    S::OnUIEvent()
        .Where([](const UIEvent& e) { return e == UIEvent::ShowGacha; })
        .Subscribe([this](const UIEvent&) { RefreshButton(); })
        .AddTo(this);
    if (Util::ScreenUtility::IsVerticallyLong()) {
        const float k = Util::ScreenUtility::ScalingAspect();
        for (auto* fx : {_EffectParticle1.get(), _EffectParticle2.get()})
            if (fx) fx->transform()->SetLocalScale({k, k, 1.f});
    }
    SetShown(_BtnGachaAds ? _BtnGachaAds->gameObject() : nullptr, false);
    if (_BtnGachaAds)
        Core::UI::OnClickAsObservable(_BtnGachaAds.get())
            .ThrottleFirst(0.1)
            .Subscribe([this](const engine::Unit&) {
                if (isAnim || _IsOnceGachaAds) return;
                engine::Ref<engine::Component> self(this);
                // The video may finish after the screen is gone, hence the test of `self`. The
                // flag is set only here, so a video that does not lead to this callback does not
                // use up the offer.
                S::ShowVideo([this, self] {
                    if (!self) return;
                    _IsOnceGachaAds = true;
                    RunGacha();
                    SetShown(_BtnGachaAds ? _BtnGachaAds->gameObject() : nullptr, false);
                });
            })
            .AddTo(this);
}

// One ticket is enough whatever the balance. Without a ticket and without the controller the
// answer is no.
bool Gacha::IsAffordable() const {
    if (_TicketNum > 0) return true;
    auto* gc = GameController::Instance();
    return gc && gc->TotalCoin() >= _CostAmount;
}

// Depends on the saved draw count, so it has to run again after each draw; OnResultClosed does
// this. Without gacha data the price is 0, which ShowPrice presents as free.
void Gacha::UpdateCost() {
    auto* save = SaveManager::Instance();
    _CostAmount = _DataGacha ? Price(save ? save->Game().GachaCount : 0, *_DataGacha) : CustomInteger(0);
    Core::UI::SetLabel(_TextCost.get(), _CostAmount.ToUnit());
    ShowPrice();
}

// Exactly one of the three labels is visible: the ticket if there is one, otherwise free or the
// price.
void Gacha::ShowPrice() {
    const bool free = _CostAmount == 0;
    SetShown(_Cost.get(), _TicketNum < 1 && !free);
    SetShown(_Free.get(), _TicketNum < 1 && free);
    SetShown(_Ticket.get(), _TicketNum > 0);
}

void Gacha::RefreshButton() {
    // The look stays frozen during a draw and catches up on the next refresh once ShowResult has
    // cleared the flag.
    if (isAnim) return;
    const bool ok = IsAffordable();
    if (auto* b = _BtnGacha.get()) {
        engine::ColorBlock c = b->colors();
        const engine::Color tint = ok ? engine::Color{1.f, 1.f, 1.f, 1.f} : DisableColor;
        // All four states get the same tint, so hovering or pressing does not hide whether the
        // draw is affordable.
        c.normalColor = c.highlightedColor = c.pressedColor = c.disabledColor = tint;
        b->SetColors(c);
    }
    SetShown(_Effect.get(), ok);
    ShowPrice();
}

void Gacha::RunGacha() {
    auto row = Get(weaponList);
    auto* save = SaveManager::Instance();
    auto* gc = GameController::Instance();
    if (!row || !save) {
        isAnim = false;
        return;
    }
    mode = WeaponDetails::ShowType::GachaAcquired;
    // Ownership decides the outcome: a new weapon is added to the save, while one already owned
    // leaves the list as it is and earns a refund.
    if (!save->GetWeaponData(row->No)) {
        save->Game().WeaponList.push_back({row->No, maxLv});
        if (gc) gc->ApplyWeaponList(-1);
        mode = WeaponDetails::ShowType::GachaGet;
        // Counts after the new weapon was added, so the fifth SSR triggers the event. The flag is
        // saved first, and it keeps later draws from sending the event again.
        if (!save->Config().IsSSR5 && row->Rarity == Rarity::SSR) {
            int ssr = 0;
            for (const auto& w : save->Game().WeaponList)
                if (auto p = WeaponManager::GetWeaponData(w.No, w.Lv); p && p->Weapon() && p->Weapon()->Rarity == Rarity::SSR)
                    ++ssr;
            if (ssr > 4) {
                save->Config().IsSSR5 = true;
                save->Save();
                Utility::Attribution::Instance().SendEvent("SSR5");
            }
        }
    }
    // Looked up again because the weapon may just have been added. An owned weapon shows its own
    // level, not maxLv.
    const auto* stored = save->GetWeaponData(row->No);
    result = WeaponManager::GetWeaponData(row->No, stored ? stored->Lv : maxLv);
    // Taken from the price of this draw, before OnResultClosed computes the next one.
    sale = _DataGacha ? _CostAmount * _DataGacha->SaleRate : CustomInteger(0);
    if (mode == WeaponDetails::ShowType::GachaAcquired && result) {
        // The details screen shows the refund from the record's next-level price.
        result = WeaponManager::WithNextCost(*result, -sale);
    }
    if (group) Core::UI::SetGroupInteractable(group.get(), false);
    if (_Anim) _Anim->SetBool("IsPlay", true);
    SetShown(_Effect.get(), false);
    rNo = 0;
    timer = 0.f;
    // A small state machine run once per frame: 0 waits for the end of the "Play" animation, 1
    // lets the particles show for EffectShowSec, 2 shows the result. Without an animator the first
    // wait is skipped.
    _Update = [this] {
        if (rNo == 0) {
            auto info = _Anim ? _Anim->GetCurrentAnimatorStateInfo() : engine::AnimatorStateInfo{};
            if (!_Anim || (info.IsName("Play") && info.normalizedTime >= 1.f)) {
                rNo = 1;
                SetShown(_EffectParticle2.get(), true);
            }
        } else if (rNo == 1) {
            timer += engine::Time::deltaTime();
            if (timer >= EffectShowSec) rNo = 2;
        } else {
            // Replaced before the call so the result is shown only once.
            _Update = [] {};
            ShowResult();
        }
    };
    PlaySe(SoundManager::Se::GachaPush);
}

SoundManager::Se Gacha::RevealSe(Rarity rarity) {
    switch (rarity) {
    case Rarity::SSR: return SoundManager::Se::RevealSSR;
    case Rarity::SR: return SoundManager::Se::RevealSR;
    default: return SoundManager::Se::RevealR;
    }
}

void Gacha::ShowResult() {
    isAnim = false;
    _StreamActivated.OnNext(true);
    if (_Anim) _Anim->SetBool("IsPlay", false);
    SetShown(_EffectParticle1.get(), true);
    auto* save = SaveManager::Instance();
    if (save) {
        // The controller holds the live balance; copying it here puts the payment, the new count
        // and any new weapon into the same save.
        if (auto* gc = GameController::Instance()) save->Game().SetCoin(gc->TotalCoin());
        // Ticket and advert draws count as well, so they also move the price of the next draw.
        save->Game().GachaCount += 1;
        save->Save();
    }
    auto param = std::make_shared<Core::UI::PopupParam>();
    param->ArgmentObject = WeaponDetails::WeaponDetailsParam{result, mode, this};
    engine::Ref<engine::Component> self(this);
    param->SetClose([this, self] {
        if (self) OnResultClosed();
    });
    if (auto* ui = UIManager::Instance()) ui->Show("WeaponDetails", param);
    PlaySe(SoundManager::Se::GachaResult);
    // The rarity answers the sparkle a moment later, so the two do not blur.
    if (result && result->Weapon()) {
        const SoundManager::Se reveal = RevealSe(result->Weapon()->Rarity);
        // The delayed sound captures only its value and is tied to this screen as owner.
        engine::Scheduler::After(engine::OwnerToken(this), 0.3, [reveal] { PlaySe(reveal); });
    }
    // The count already includes this draw, so the very first one is not reported.
    if (save && save->Game().GachaCount > 1) App::Analytics::SendEvent("Gacha", "Count", 1);
}

void Gacha::OnResultClosed() {
    auto* gc = GameController::Instance();
    // The refund for a weapon already owned is paid when the popup closes, and is saved at once.
    if (mode == WeaponDetails::ShowType::GachaAcquired && gc) {
        gc->SetTotalCoin(gc->TotalCoin() + sale);
        if (auto* save = SaveManager::Instance()) {
            save->Game().SetCoin(gc->TotalCoin());
            save->Save();
        }
    }
    if (group) Core::UI::SetGroupInteractable(group.get(), true);
    _StreamActivated.OnNext(false);
    SetShown(_Effect.get(), true);
    SetShown(_EffectParticle1.get(), false);
    SetShown(_EffectParticle2.get(), false);
    // Must come before the event and the advert check below, as both compare the balance with the
    // new price.
    UpdateCost();
    S::SendUIEvent(UIEvent::ShowGacha);
    if (CanOfferAdvert()) SetShown(_BtnGachaAds ? _BtnGachaAds->gameObject() : nullptr, true);
}

// The advert is offered only to a player who has no ticket and too few coins, outside the
// tutorial, and who has not used it since the last game over.
bool Gacha::CanOfferAdvert() const {
    auto* gc = GameController::Instance();
    return !Tutorial::TutorialState::IsTutorial && _TicketNum <= 0 && gc && gc->TotalCoin() < _CostAmount &&
           !_IsOnceGachaAds;
}

void Gacha::Update() {
    // A copy: the step may replace itself while it runs.
    const auto step = _Update;
    step();
}

void Gacha::OnOpen() {
    UIBase::OnOpen();
    // This screen listens to its own event, so sending it also refreshes the button and the price.
    S::SendUIEvent(UIEvent::ShowGacha);
    PlaySeDecide();
    SetShown(_BtnGachaAds ? _BtnGachaAds->gameObject() : nullptr, CanOfferAdvert());
}

void Gacha::OnClose() {
    UIBase::OnClose();
    S::SendUIEvent(UIEvent::HideGacha);
    S::SendUIEvent(UIEvent::ReturnResult);
}

void Gacha::ShowGoodsList() {
    // The text is put together on each request, so it follows the current language; without gacha
    // data the popup opens with an empty body.
    const std::string comment = _DataGacha ? GoodsComment(S::GetText("Text_Gacha_Goods_Comment"), *_DataGacha, weaponList)
                                           : std::string();
    auto param = std::make_shared<Core::UI::PopupParam>();
    param->ArgmentObject = MessagePopup::PopupParam{S::GetText("Text_Gacha_Goods_Title"), comment};
    if (auto* ui = UIManager::Instance()) ui->Show("MessagePopup", param);
    PlaySeDecide();
}

}  // namespace App::View
