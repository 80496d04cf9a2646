#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/rx/Subject.h"
#include "game/data/DataGacha.h"
#include "game/data/DataWeapon.h"
#include "game/numbers/CustomInteger.h"
#include "game/sound/SoundManager.h"
#include "game/ui/UIBase.h"
#include "game/view/WeaponDetails.h"
#include "game/weapon/IPreview.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace App::View {

// The gacha: one weapon per pull, for a ticket when any is held, else for a coin price that grows
// with the pulls made (the first is free); once per play an advert pays for a pull. A new weapon
// joins at the highest owned level; one already owned is refunded with a share of the price.
class Gacha : public Core::UI::UIBase, public IPreview {
public:
    static constexpr float EffectShowSec = 0.7f;

    // The coin price of the next pull after `gachaCount` pulls.
    static CustomInteger Price(int gachaCount, const DataGacha& data);
    // The rarity that the draw `a` in [0, sum of weights) falls on (R when none).
    static Rarity RarityOf(int a, const std::vector<int>& probability);
    // The goods-list text: odds and every valid weapon by rarity.
    static std::string GoodsComment(const std::string& format, const DataGacha& data,
                                    const std::vector<std::shared_ptr<const WeaponData>>& weapons);

    Gacha() : UIBase("Gacha") {}

    bool IsEnableBg() const override { return false; }
    std::string HeaderTextId() const override { return "Text_Gacha"; }
    void Start() override;
    void Update() override;
    void OnOpen() override;
    void OnClose() override;
    engine::Observable<bool> OnActivated() const override { return _StreamActivated.AsObservable(); }

    bool IsAffordable() const;
    bool IsRunning() const { return isAnim; }
    const CustomInteger& CostAmount() const { return _CostAmount; }
    // The row of the next draw: weapon 100 until it is owned, else by the rarity weights.
    std::shared_ptr<const WeaponData> Get(const std::vector<std::shared_ptr<const WeaponData>>& list) const;

    engine::Color DisableColor{0.6f, 0.6f, 0.6f, 1.f};
    std::shared_ptr<const DataGacha> _DataGacha;
    engine::Ref<engine::Button> _BtnGacha;
    engine::Ref<engine::Button> _BtnGachaAds;
    engine::Ref<engine::Animator> _Anim;
    engine::Ref<engine::GameObject> _Effect;
    engine::Ref<engine::Text> _TextCost;
    engine::Ref<engine::Text> _TextTicket;
    engine::Ref<engine::GameObject> _Cost;
    engine::Ref<engine::GameObject> _Ticket;
    engine::Ref<engine::GameObject> _Free;  // the "free" caption shown instead of a price of 0
    engine::Ref<engine::Button> _BtnGoodsList;
    engine::Ref<engine::GameObject> _EffectParticle1;
    engine::Ref<engine::GameObject> _EffectParticle2;
    engine::Subject<bool> _StreamActivated;
    std::function<void()> _Update = [] {};
    bool _IsOnceGachaAds = false;
    int _TicketNum = 0;
    CustomInteger _CostAmount;

private:
    void UpdateCost();
    void ShowPrice();  // the coin price, the free caption or the ticket price
    void RefreshButton();
    void RunGacha();
    void ShowResult();
    // The sound that tells the drawn card's rarity.
    static SoundManager::Se RevealSe(Rarity rarity);
    void OnResultClosed();
    bool CanOfferAdvert() const;
    void ShowGoodsList();

    std::vector<std::shared_ptr<const WeaponData>> weaponList;
    std::uint64_t maxLv = 1;
    bool isAnim = false;
    engine::Ref<engine::CanvasGroup> group;
    // The pull being shown.
    WeaponParameterPtr result;
    WeaponDetails::ShowType mode = WeaponDetails::ShowType::GachaGet;
    CustomInteger sale;
    int rNo = 0;
    float timer = 0.f;
};

}  // namespace App::View
