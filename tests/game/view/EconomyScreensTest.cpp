/*
 * Plays the coin, weapon and gacha screens in the real "Game" scene by injected touches and checks
 * the balance, the levels, the slots and the save. A test calls Load with a prepared save, fetches
 * the screens, opens one by name and then taps or holds its objects while frames are stepped. Load
 * has to come before any screen is fetched, because it reloads the scene and the objects in it are
 * replaced. The live state is read from GameController and the stored state from SaveManager, so a
 * test can tell a change on screen from one that was saved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/base/ActionBase.h"
#include "game/ad/AdVideo.h"
#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"
#include "game/save/SaveManager.h"
#include "game/ui/UIBase.h"
#include "game/view/Custom.h"
#include "game/view/Enhancement.h"
#include "game/view/Equipment.h"
#include "game/view/EquipmentSlot.h"
#include "game/view/Gacha.h"
#include "game/view/WeaponDetails.h"
#include "game/view/WeaponSelectItem.h"
#include "game/weapon/Preview.h"
#include "game/weapon/Weapon.h"
#include "game/tables/WeaponManager.h"
#include "game/text/TextData.h"
#include "game/data/DataGacha.h"
#include "game/services/Attribution.h"
#include "tests/support/GameSceneWorld.h"
#include "tests/support/SkipTutorial.h"

using namespace engine;
using App::CustomInteger;
using App::GameController;
using App::SaveManager;
using App::View::WeaponDetails;

namespace {

// The top of the level range, used by the damaged save to show that levels do not wrap.
constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// A rewarded video that is always ready and rewards at once.
class ReadyVideo : public Ad::AdVideo {
public:
    // Completes inside the call, so whatever the reward does is already visible when the tap that
    // started the video returns.
    void ShowAd() override {
        ++shown;
        Complete();
    }
    // Lets a test confirm that one tap started exactly one video.
    int shown = 0;
};

// The "Game" scene with a save prepared by the test, driven by taps as a player would.
class EconomyTest : public ovtest::GameSceneWorldTest {
protected:
    // The count of short taps is static and survives a scene load, so each test starts it from
    // zero.
    void SetUp() override {
        GameSceneWorldTest::SetUp();
        App::View::EquipmentSlot::ResetShortTapCount();
        Resources::SetErrorReporter([this](const AssetError& e) { errors += e.ToString() + "\n"; });
    }
    // The video pointer and the error callback are both held outside the fixture. The callback
    // captures this, so both are cleared while the fixture and its world still exist.
    void TearDown() override {
        Ad::AdVideo::SetFacadeInstance(nullptr);
        Resources::SetErrorReporter(nullptr);
        GameSceneWorldTest::TearDown();
    }

    // Owned weapons (number, level), the equipped numbers and the coins; past the tutorial.
    struct Save {
        std::vector<SaveManager::WeaponData> owned;
        std::vector<int> equipped;
        std::string coin = "0";
        // Above 0, so the free first pull is already used unless a test asks for it.
        int gachaCount = 5;
    };
    void Load(const Save& s) {
        // The scene is loaded twice. This first load brings up the SaveManager whose data is
        // filled in below, and the second lets every object start from that data.
        ASSERT_NE(SceneManager::LoadSceneNow("Game"), nullptr);
        Step(2);
        ovtest::SkipTutorial();
        auto& game = SaveManager::Instance()->Game();
        game.WeaponList = s.owned;
        game.EquipWeaponNo = s.equipped;
        game.CoinString = s.coin;
        game.GachaCount = s.gachaCount;
        game.PlayCount = 3;
        game.ScenarioFlag.EventNo = 0;
        // The story balloons of the first stage were read.
        game.ScenarioFlag.TextId = {"Text_Scenario_Stage1_R1_Start", "Text_Scenario_Stage1_R1_Phase3_Start",
                                    "Text_Scenario_Stage1_R1_Phase3_Retry"};
        // Everybody reads the prepared save as it starts.
        ASSERT_NE(SceneManager::LoadSceneNow("Game"), nullptr);
        Step(3);
        // Fetched after the second load, since the controller of the first scene is gone by then.
        gc = GameController::Instance();
        ASSERT_NE(gc, nullptr);
        // Read before the status change and before a test sets its own balance, so it shows what
        // the save text was turned into.
        loadedCoin = gc->TotalCoin();
        // The screens open after a play, as they do for a player (not at the start prompt).
        gc->SendStatus(App::GameStatus::GameOver);
        Step(2);
    }
    // The flag lets closed screens be found too. Tests fetch a screen first and open it
    // afterwards.
    template <class T> T* Screen() { return FindObjectOfType<T>(true); }
    // Thirty frames let the fade-in finish. Buttons ignore presses until then.
    void Open(const std::string& name) {
        App::UIManager::Instance()->Show(name);
        Step(30);
    }
    // Names such as Slot0 and ButtonClose occur on several screens, so the search stays below one
    // screen's Root. The result is null when the name is not there.
    GameObject* Find(Core::UI::UIBase* screen, const std::string& name) {
        return Core::UI::FindInTree(screen->RootObject(), name);
    }
    // The cast is unchecked, so this works for UI objects alone.
    static Vec2 Centre(GameObject* go) { return static_cast<RectTransform*>(go->transform())->screenRect().center(); }
    // Down and up fall into separate frames so that each is handled. The finger rests for one
    // frame, far below the 1 s after which a hold starts to repeat.
    static void Tap(Vec2 at) {
        Input::Inject({PointerEvent::Kind::Down, at});
        Step();
        Input::Inject({PointerEvent::Kind::Up, at});
        Step();
    }
    // Stops with a failed check when a lookup found nothing, before the position is read.
    void Tap(GameObject* go) {
        ASSERT_NE(go, nullptr);
        Tap(Centre(go));
    }
    // Holds the finger on `go` for `frames` frames, then lifts it.
    void Hold(GameObject* go, int frames) {
        // The frame count decides how many repeats happen: at 60 frames a second the first comes
        // at frame 60 and the others every 18 frames.
        Input::Inject({PointerEvent::Kind::Down, Centre(go)});
        Step(frames);
        Input::Inject({PointerEvent::Kind::Up, Centre(go)});
        Step();
    }
    // Reads the saved level and does not check the lookup, so the weapon has to be owned.
    std::uint64_t Lv(int no) { return SaveManager::Instance()->GetWeaponData(no)->Lv; }
    // Reads the controller's live list, not the save. A slot without an entry gives 0, and the
    // tests for an empty slot accept any number up to 0.
    int Equipped(int slot) {
        for (const auto& e : gc->EquipList())
            if (e.Slot == slot) return e.WeaponNo();
        return 0;
    }
    // Before Load: the screens ask for the advert state as they start.
    ReadyVideo* InstallVideo() {
        auto* go = GameObject::Create("Video");
        // Load changes the scene twice, and the video has to outlive both changes.
        DontDestroyOnLoad(go);
        auto* v = go->AddComponent<ReadyVideo>();
        Ad::AdVideo::SetFacadeInstance(v);
        // Marks a video as loaded, which is what lets the screens offer their advert buttons.
        v->StreamLoad.SetValue(true);
        return v;
    }

    // Set by Load and replaced by each further Load in the same test.
    GameController* gc = nullptr;
    CustomInteger loadedCoin;
    std::string errors;
};

}  // namespace

TEST_F(EconomyTest, EmptySlotsAreDimmedAndAnsweredByNothing) {
    // One weapon and one equipped number leave slots 1 and 2 empty.
    Load({{{98, 3}}, {98}});
    auto* screen = Screen<App::View::Enhancement>();
    Open("Enhancement");
    ASSERT_TRUE(screen->IsShow());
    // Plenty of coins, so a tap that buys nothing cannot be explained by the balance.
    gc->SetTotalCoin(CustomInteger(1000000));
    EXPECT_FLOAT_EQ(Find(screen, "Slot0")->GetComponent<CanvasGroup>()->alpha(), 1.f);
    for (const char* name : {"Slot1", "Slot2"}) {
        EXPECT_FLOAT_EQ(Find(screen, name)->GetComponent<CanvasGroup>()->alpha(), App::View::EquipmentSlot::kEmptyAlpha)
            << name;
        Tap(Find(screen, name));
    }
    EXPECT_EQ(Lv(98), 3u);
    EXPECT_EQ(gc->TotalCoin(), CustomInteger(1000000));
}

TEST_F(EconomyTest, ATapBuysALevelAHoldBuysMoreAndClosingSaves) {
    // Slot 0 starts at level 250, high enough for a bulk step of 2 to differ from a single level.
    Load({{{98, 250}, {100, 99}, {103, 5}}, {98, 100, 103}});
    auto* screen = Screen<App::View::Enhancement>();
    Open("Enhancement");
    ASSERT_TRUE(screen->IsShow());
    GameObject* slot2 = Find(screen, "Slot2");
    GameObject* slot0 = Find(screen, "Slot0");

    // Exactly the price of one level: one tap buys it, the next finds no coins.
    const CustomInteger price = App::WeaponManager::GetWeaponData(103, 5)->NextCost();
    gc->SetTotalCoin(price);
    Tap(slot2);
    EXPECT_EQ(Lv(103), 6u);
    EXPECT_EQ(gc->TotalCoin(), CustomInteger(0));
    // The label has to follow the purchase while the screen stays open.
    EXPECT_EQ(Find(screen, "Slot2")->GetComponent<App::View::EquipmentSlot>()->_TextLv->text(), "6");
    Tap(slot2);
    EXPECT_EQ(Lv(103), 6u);

    // Held: a level at 1.0 s and every 0.3 s after; from 1 s after the first, 1 % of the level each.
    gc->SetTotalCoin(CustomInteger("1000000000000"));
    // That is 124 frames or about 2.07 s, enough for four single levels: 250 becomes 254. The
    // extra 10 frames keep the release well away from a repeat.
    Hold(slot0, 60 + 18 * 3 + 10);  // repeats at 1.0, 1.3, 1.6, 1.9 s
    EXPECT_EQ(Lv(98), 254u);
    // With 142 frames the repeat at 2.2 s falls inside the hold. Four single levels lead from 254
    // to 258, and the bulk step then adds 258 / 100 = 2, which makes 260.
    Hold(slot0, 60 + 18 * 4 + 10);  // ... and the bulk repeat at 2.2 s buys 2
    EXPECT_EQ(Lv(98), 260u);
    // A bulk repeat is lowered to what the balance pays for.
    gc->SetTotalCoin(App::WeaponManager::GetWeaponData(98, 260)->NextCost() +
                     App::WeaponManager::GetWeaponData(98, 261)->NextCost() +
                     App::WeaponManager::GetWeaponData(98, 262)->NextCost() +
                     App::WeaponManager::GetWeaponData(98, 263)->NextCost() +
                     App::WeaponManager::GetWeaponData(98, 264)->NextCost());
    // The balance covers the five levels from 260 to 265. Four single repeats reach 264, where the
    // bulk step would be 2 but the coins pay for just 1. Refusing the step would leave 264, and
    // buying it whole would push the balance below 0.
    Hold(slot0, 60 + 18 * 4 + 10);
    EXPECT_EQ(Lv(98), 265u);
    EXPECT_GE(gc->TotalCoin(), CustomInteger(0));

    // Closing stores the equipment and writes the file.
    const auto file = dataDir / "game.bin";
    // The old file is removed, so finding one afterwards proves that closing the screen wrote it.
    std::filesystem::remove(file);
    Tap(Find(screen, "ButtonClose"));
    Step(30);
    EXPECT_FALSE(screen->IsShow());
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(SaveManager::Instance()->Game().EquipWeaponNo, (std::vector<int>{98, 100, 103}));
}

TEST_F(EconomyTest, EveryFifthShortTapShowsTheHintAndAHoldResetsTheCount) {
    // With no coins the taps buy nothing, yet they still count as short taps.
    Load({{{98, 1}, {100, 1}}, {98, 100}, "0"});
    auto* screen = Screen<App::View::Enhancement>();
    Open("Enhancement");
    GameObject* balloon = Find(screen, "Slot0")->GetComponent<App::View::EquipmentSlot>()->_Balloon.get();
    auto* group = balloon->GetComponent<CanvasGroup>();
    // The taps alternate between two slots because the count is shared by all of them, not kept
    // for each slot.
    for (int i = 0; i < 4; ++i) Tap(Find(screen, i % 2 ? "Slot0" : "Slot1"));
    EXPECT_EQ(App::View::EquipmentSlot::ShortTapCount(), 4);
    // Seventy frames are about 1.17 s, past the first repeat, so this counts as a hold and not as
    // a short tap.
    Hold(Find(screen, "Slot0"), 70);
    EXPECT_EQ(App::View::EquipmentSlot::ShortTapCount(), 0);
    // Without the reset the first of these four taps would have been the fifth and shown the hint.
    for (int i = 0; i < 4; ++i) Tap(Find(screen, "Slot1"));
    Step(20);
    // The 20 frames before this give a balloon time to appear, so a low alpha means that none was
    // started.
    EXPECT_LT(group->alpha(), 0.01f);
    Tap(Find(screen, "Slot0"));
    Step(20);
    // Showing the hint starts the count over, so the next one needs five more taps.
    EXPECT_EQ(App::View::EquipmentSlot::ShortTapCount(), 0);
    EXPECT_GT(group->alpha(), 0.5f);
}

TEST_F(EconomyTest, StrongestFillsTheSlotsByAttackAndNeedsThreeWeapons) {
    // The levels are mixed on purpose, so the order by attack is not simply the order in which the
    // weapons are owned.
    Load({{{98, 1}, {100, 60}, {103, 2}, {101, 80}, {107, 30}}, {98}});
    auto* screen = Screen<App::View::Enhancement>();
    Open("Enhancement");
    auto list = gc->OwnedWeapons();
    // The expected order is worked out here from the same attack value. The stable sort keeps
    // equal weapons in the order they are owned.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->Dps() > b->Dps(); });
    Tap(Find(screen, "ButtonStrongest"));
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(Equipped(slot), list[std::size_t(slot)]->Weapon()->No) << slot;

    // Slot 0 empty (its saved weapon does not exist) and the strongest weapons in the slots after it.
    const int first = list[0]->Weapon()->No, second = list[1]->Weapon()->No;
    // The best weapon has to move from slot 1 to slot 0 and the second from slot 2 to slot 1.
    // Filling one slot must not empty another that was already filled, or leave a weapon in two
    // places.
    Load({{{98, 1}, {100, 60}, {103, 2}, {101, 80}, {107, 30}}, {9999, first, second}});
    ASSERT_LE(Equipped(0), 0);
    Open("Enhancement");
    // The screen is fetched again because the pointer from before this Load belongs to the old
    // scene.
    Tap(Find(Screen<App::View::Enhancement>(), "ButtonStrongest"));
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(Equipped(slot), list[std::size_t(slot)]->Weapon()->No) << slot;

    Load({{{98, 1}, {100, 1}}, {98}});
    // Two weapons cannot fill three slots, so the button is switched off.
    EXPECT_FALSE(Screen<App::View::Enhancement>()->_BtnStrongest->interactable());
}

TEST_F(EconomyTest, EquipmentGridChoosesASlotThenAWeaponAndSwaps) {
    Load({{{98, 1}, {100, 3}, {101, 1}, {102, 1}, {103, 1}, {104, 1}, {105, 1}}, {98, 100, 103}});
    auto* screen = Screen<App::View::Equipment>();
    Open("Equipment");
    ASSERT_EQ(screen->_ItemList.size(), 7u);
    auto* grid = screen->_Content->gameObject()->GetComponent<GridLayoutGroup>();
    const auto& pad = grid->padding();
    // Seven cards take up three rows here, so the content is three cells high plus the padding and
    // the two gaps between the rows.
    EXPECT_FLOAT_EQ(screen->_Content->sizeDelta().y,
                    grid->cellSize().y * 3 + pad.top + pad.bottom + grid->spacing().y * 2);
    // Newest first.
    EXPECT_EQ(screen->_ItemList.back()->transform()->GetSiblingIndex(), 0);

    auto* details = Screen<WeaponDetails>();
    // Cards are looked up by weapon number, since their place on the grid depends on the sorting.
    // An unknown number gives null, which Tap reports.
    auto card = [&](int no) -> GameObject* {
        for (auto& item : screen->_ItemList)
            if (item->GetComponent<App::View::WeaponSelectItem>()->WeaponNo() == no) return item.get();
        return nullptr;
    };
    auto closeDetails = [&] {
        Tap(Find(details, "ButtonClose"));
        Step(30);
    };
    // No slot chosen: plain details.
    Tap(card(105));
    Step(30);
    ASSERT_TRUE(details->IsShow());
    EXPECT_EQ(details->_ShowType, WeaponDetails::ShowType::Detail);
    // Without a chosen slot there is nowhere to put the weapon, so the equip button stays hidden.
    EXPECT_FALSE(details->_BtnEquipment->gameObject()->activeSelf());
    closeDetails();

    // Slot 1 holds 100: tapping 100 shows details, tapping 105 offers to equip it there.
    Tap(Find(screen, "Slot1"));
    // The choice is remembered until a weapon is equipped. Looking at the details and closing
    // them, as below, does not clear it.
    EXPECT_EQ(screen->_Slot, 1);
    Tap(card(100));
    Step(30);
    EXPECT_EQ(details->_ShowType, WeaponDetails::ShowType::Detail);
    closeDetails();
    Tap(card(105));
    Step(30);
    ASSERT_EQ(details->_ShowType, WeaponDetails::ShowType::Equipment);
    Tap(details->_BtnEquipment->gameObject());
    Step(30);
    EXPECT_EQ(Equipped(1), 105);
    // Equipping ends the choice, and -1 means that no slot is chosen. The next change therefore
    // has to begin with a tap on a slot again.
    EXPECT_EQ(screen->_Slot, -1);

    // 103 sits in slot 2: putting it into slot 1 swaps the two.
    Tap(Find(screen, "Slot1"));
    Tap(card(103));
    Step(30);
    Tap(details->_BtnEquipment->gameObject());
    Step(30);
    // Slot 1 held 105 and slot 2 held 103. The displaced 105 moves to slot 2, so no weapon is lost
    // or equipped twice.
    EXPECT_EQ(Equipped(1), 103);
    EXPECT_EQ(Equipped(2), 105);
    // The screen keeps its own copy of the slots, which must agree with the controller after the
    // swap.
    EXPECT_EQ(screen->_SlotWeaponNo, (App::View::IWeaponSelect::SlotWeapons{98, 103, 105}));
}

TEST_F(EconomyTest, TheFirstPullIsFreeAndAlwaysTheTutorialWeapon) {
    // No pulls so far and no coins, so the pull can succeed only if it is free.
    Load({{{98, 7}}, {98}, "0", 0});
    auto* gacha = Screen<App::View::Gacha>();
    Open("Gacha");
    EXPECT_EQ(gacha->CostAmount(), CustomInteger(0));
    // A caption instead of a price of 0.
    auto shown = [&](const char* name) { return Find(gacha, name)->activeInHierarchy(); };
    EXPECT_TRUE(shown("Free"));
    EXPECT_FALSE(shown("Cost"));
    EXPECT_EQ(Find(gacha, "Free")->GetComponent<engine::Text>()->text(), App::TextData::Get("Text_Gacha_Free"));
    Tap(Find(gacha, "ButtonGacha"));
    EXPECT_TRUE(gacha->IsRunning());
    // The draw plays for a while before the result opens. 150 frames are 2.5 s, long enough for
    // both.
    Step(150);
    auto* details = Screen<WeaponDetails>();
    ASSERT_TRUE(details->IsShow());
    EXPECT_EQ(details->_ShowType, WeaponDetails::ShowType::GachaGet);
    // Weapon 100 was not in the save, so the pull must have added it there.
    ASSERT_NE(SaveManager::Instance()->GetWeaponData(100), nullptr);
    EXPECT_EQ(Lv(100), 7u);  // at the highest owned level
    EXPECT_EQ(SaveManager::Instance()->Game().GachaCount, 1);
    // The details sit above the gacha.
    EXPECT_GT(details->SiblingIndex(), gacha->SiblingIndex());
    Tap(Find(details, "ButtonClose"));
    Step(30);
    // The count is now 1, so the first regular price applies and the price display takes the place
    // of the caption.
    EXPECT_EQ(gacha->CostAmount(), App::View::Gacha::Price(1, *gacha->_DataGacha));
    EXPECT_TRUE(shown("Cost"));
    EXPECT_FALSE(shown("Free"));

    // A new weapon is the first card of the equipment screen at its next opening.
    Tap(Find(gacha, "ButtonClose"));
    Step(30);
    auto* equipment = Screen<App::View::Equipment>();
    Open("Equipment");
    ASSERT_EQ(equipment->_ItemList.size(), 2u);
    // The list is kept in order of acquisition, so its last item is the newest, while on the grid
    // that card has sibling index 0.
    EXPECT_EQ(equipment->_ItemList.back()->GetComponent<App::View::WeaponSelectItem>()->WeaponNo(), 100);
    EXPECT_EQ(equipment->_ItemList.back()->transform()->GetSiblingIndex(), 0);
}

TEST_F(EconomyTest, PullsTakeTicketsFirstAndRefundWeaponsAlreadyOwned) {
    // Every valid weapon owned: every draw is a refund.
    Save s{{}, {98}, "0", 6};
    // Taken from the table itself, so the test still covers every weapon when the table changes.
    for (const auto& w : App::WeaponManager::Load()->ValidWeaponData())
        s.owned.push_back({w->No, 3});
    Load(s);
    auto* gacha = Screen<App::View::Gacha>();
    auto* details = Screen<WeaponDetails>();
    // Read before the pull, because the price grows with each one and the refund is based on the
    // price of this draw.
    const CustomInteger price = gacha->CostAmount();
    ASSERT_GT(price, CustomInteger(0));
    const CustomInteger sale = price * gacha->_DataGacha->SaleRate;

    // Tickets go first even when the coins would do.
    App::UIManager::Instance()->AddGachaTicket(2);
    gc->SetTotalCoin(price * 3);
    Open("Gacha");
    Tap(Find(gacha, "ButtonGacha"));
    Step(150);
    ASSERT_TRUE(details->IsShow());
    // One ticket of two is spent, and the balance below is unchanged although it would have paid
    // for three pulls.
    EXPECT_EQ(App::UIManager::Instance()->StreamGachaTicket().Value(), 1);
    EXPECT_EQ(gc->TotalCoin(), price * 3);
    EXPECT_EQ(details->_ShowType, WeaponDetails::ShowType::GachaAcquired);
    // A refund shows the amount of coins in place of a level.
    EXPECT_FALSE(details->_ImageLv->activeSelf());
    EXPECT_TRUE(details->_CostBg->activeSelf());
    EXPECT_EQ(details->_TextCost->text(), sale.ToUnit());
    // The refund arrives when the result closes.
    Tap(Find(details, "ButtonClose"));
    Step(30);
    EXPECT_EQ(gc->TotalCoin(), price * 3 + sale);
    // The refund must reach the save as well as the live balance.
    EXPECT_EQ(SaveManager::Instance()->Game().Coin(), price * 3 + sale);

    // Coins once the tickets are gone; a balance short of the price cannot pull.
    App::UIManager::Instance()->AddGachaTicket(-1);
    // The price is asked for again, since the pull above has raised it. The balance is one coin
    // below it, with no ticket left.
    gc->SetTotalCoin(gacha->CostAmount() - 1);
    Tap(Find(gacha, "ButtonGacha"));
    Step(150);
    EXPECT_FALSE(details->IsShow());
    // Six pulls in the save plus the one by ticket make 7. The refused pull is not counted.
    EXPECT_EQ(SaveManager::Instance()->Game().GachaCount, 7);
}

// The fifth SSR weapon owned is reported once; SSR draws after it are not.
TEST_F(EconomyTest, TheFifthSsrIsReportedOnce) {
    Save s{{{98, 1}, {100, 1}}, {98}, "0", 6};
    std::vector<int> ssr;
    for (const auto& w : App::WeaponManager::Load()->ValidWeaponData())
        if (w->Rarity == App::Rarity::SSR) ssr.push_back(w->No);
    // Six different weapons are needed: four owned from the start, a fifth that triggers the
    // report and a sixth that must not repeat it.
    ASSERT_GE(ssr.size(), 6u);
    for (std::size_t i = 0; i < 4; ++i) s.owned.push_back({ssr[i], 1});
    Load(s);
    auto* gacha = Screen<App::View::Gacha>();
    auto* details = Screen<WeaponDetails>();
    // Only SSR weapons come out.
    auto table = std::make_shared<App::DataGacha>(*gacha->_DataGacha);
    table->Probability = {0, 0, 1};
    gacha->_DataGacha = table;
    auto& attribution = Utility::Attribution::Instance();
    // The event list lives in a singleton, so it is emptied before the count starts and again at
    // the end.
    attribution.ClearForTest();
    auto reports = [&] { return std::count(attribution.Events().begin(), attribution.Events().end(), "SSR5"); };
    auto ownedSsr = [&] {
        int n = 0;
        for (int no : ssr) n += SaveManager::Instance()->GetWeaponData(no) != nullptr;
        return n;
    };
    Open("Gacha");
    // Draw until a sixth SSR is owned (a draw of one already owned is a refund).
    for (int pull = 0; pull < 60 && ownedSsr() < 6; ++pull) {
        const int before = ownedSsr();
        // Set to the exact price each round, because the price rises with every pull.
        gc->SetTotalCoin(gacha->CostAmount());
        Tap(Find(gacha, "ButtonGacha"));
        Step(150);
        ASSERT_TRUE(details->IsShow());
        Tap(Find(details, "ButtonClose"));
        Step(30);
        // The saved flag and the report have to change in the same pull, the one that brings the
        // fifth weapon. The flag is what keeps later draws from reporting again.
        EXPECT_EQ(SaveManager::Instance()->Config().IsSSR5, ownedSsr() >= 5) << "pull " << pull << " from " << before;
        EXPECT_EQ(reports(), ownedSsr() >= 5 ? 1 : 0) << "pull " << pull;
    }
    // Confirms that the loop ended by reaching the sixth weapon and not by using up its 60 pulls.
    EXPECT_EQ(ownedSsr(), 6);
    EXPECT_EQ(reports(), 1);
    attribution.ClearForTest();
}

TEST_F(EconomyTest, TheAdvertPullComesOncePerPlay) {
    // Installed before Load, since the gacha screen looks for a ready video as it starts.
    InstallVideo();
    Load({{{98, 1}, {100, 1}}, {98}, "0", 9});
    auto* gacha = Screen<App::View::Gacha>();
    auto* details = Screen<WeaponDetails>();
    Open("Gacha");
    GameObject* advert = gacha->_BtnGachaAds->gameObject();
    ASSERT_TRUE(advert->activeSelf());
    // Compared before the result is closed. A draw of an owned weapon pays its refund on closing,
    // which would change the balance.
    const CustomInteger before = gc->TotalCoin();
    Tap(advert);
    Step(150);
    ASSERT_TRUE(details->IsShow());
    EXPECT_EQ(gc->TotalCoin(), before);  // the advert paid
    EXPECT_FALSE(advert->activeSelf());
    Tap(Find(details, "ButtonClose"));
    Step(30);
    EXPECT_FALSE(advert->activeSelf());
    Tap(Find(gacha, "ButtonClose"));
    Step(30);
    // Reopening the screen must not bring the offer back within the same play.
    Open("Gacha");
    EXPECT_FALSE(advert->activeSelf());
    // The next play offers it again.
    gc->SendStatus(App::GameStatus::GameOver);
    Step();
    // The screen is closed and opened once more so that the offer is checked on a fresh opening
    // after the new play.
    Tap(Find(gacha, "ButtonClose"));
    Step(30);
    Open("Gacha");
    EXPECT_TRUE(advert->activeSelf());
}

TEST_F(EconomyTest, TheDetailsAdvertRaisesTheWeaponToTheHighestOwnedLevel) {
    auto* video = InstallVideo();
    // The highest owned level is 40, held by weapon 100, so that weapon has nothing to gain and
    // 103 can rise from 12.
    Load({{{98, 5}, {100, 40}, {103, 12}}, {98, 100, 103}});
    auto* details = Screen<WeaponDetails>();
    auto show = [&](int no) {
        auto param = std::make_shared<Core::UI::PopupParam>();
        // The argument carries the weapon at its present level, so Lv is read anew for each call.
        param->ArgmentObject = WeaponDetails::WeaponDetailsParam{
            App::WeaponManager::GetWeaponData(no, Lv(no)), WeaponDetails::ShowType::Detail, nullptr};
        App::UIManager::Instance()->Show("WeaponDetails", param);
        Step(30);
    };
    show(100);
    EXPECT_FALSE(details->_BtnEnhancement->interactable());
    Tap(Find(details, "ButtonClose"));
    Step(30);

    show(103);
    ASSERT_TRUE(details->_BtnEnhancement->interactable());
    const auto file = dataDir / "game.bin";
    std::filesystem::remove(file);
    Tap(details->_BtnEnhancement->gameObject());
    // The video completes within the tap, so the new level, the written file and the label can be
    // checked with no further steps.
    EXPECT_EQ(video->shown, 1);
    EXPECT_EQ(Lv(103), 40u);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(details->_TextLv->text(), "40");
    // At the highest level the weapon has nothing more to gain, so the offer closes after one use.
    EXPECT_FALSE(details->_BtnEnhancement->interactable());
    // Raising the level must leave the weapon in its slot.
    EXPECT_EQ(Equipped(2), 103);
}

TEST_F(EconomyTest, ThePreviewFollowsTheOpenScreensAndTheDetails) {
    Load({{{98, 1}, {100, 1}, {105, 1}}, {98, 100}});
    auto* preview = FindObjectOfType<App::Preview>(true);
    ASSERT_NE(preview, nullptr);
    // Noted while the main camera still sets the edges, for the comparison at the end.
    const float mainEdge = Utility::ActionBase::WorldMaxPos()->x;
    Open("Custom");
    EXPECT_TRUE(preview->IsActive());
    EXPECT_GT(Utility::ActionBase::WorldMaxPos()->x, 30.f);  // the preview camera's edges
    Open("Enhancement");
    // Each open screen that uses the preview adds one, so closing one of the two must not switch
    // it off.
    EXPECT_EQ(preview->ShowCounter(), 2);
    auto weapons = [&] { return preview->GetComponent<App::Weapon>()->Weapons().size(); };
    // Two equipped weapons (and the main slot's special weapon, when it has one).
    const std::size_t two = weapons();
    EXPECT_GE(two, 2u);

    // An equipment change rebuilds the preview a frame later.
    gc->ApplyEquip(2, 105);
    // A few frames leave room for the delayed rebuild. Slot 2 was empty, so exactly one weapon is
    // added.
    Step(3);
    EXPECT_EQ(weapons(), two + 1);

    // One weapon of the details screen replaces the set; closing it brings the set back.
    auto param = std::make_shared<Core::UI::PopupParam>();
    param->ArgmentObject = WeaponDetails::WeaponDetailsParam{App::WeaponManager::GetWeaponData(105, 1),
                                                             WeaponDetails::ShowType::Detail, nullptr};
    App::UIManager::Instance()->Show("WeaponDetails", param);
    Step(30);
    ASSERT_NE(preview->WeaponDetail(), nullptr);
    EXPECT_EQ(preview->WeaponDetail()->name(), "Weapon105");
    // The equipped set is taken down while the single weapon is on show, so the two do not appear
    // together.
    EXPECT_EQ(weapons(), 0u);
    Tap(Find(Screen<WeaponDetails>(), "ButtonClose"));
    Step(30);
    EXPECT_EQ(preview->WeaponDetail(), nullptr);
    EXPECT_EQ(weapons(), two + 1);

    Tap(Find(Screen<App::View::Enhancement>(), "ButtonClose"));
    Step(30);
    EXPECT_FALSE(Screen<App::View::Enhancement>()->IsShow());
    // The Custom screen is still open, so the counter has gone from 2 to 1 and the preview stays
    // on.
    EXPECT_TRUE(preview->IsActive());
    Tap(Find(Screen<App::View::Custom>(), "ButtonClose"));
    Step(30);
    EXPECT_FALSE(Screen<App::View::Custom>()->IsShow());
    // With the last screen closed the preview stops, removes its weapons and gives the world edges
    // back to the main camera.
    EXPECT_FALSE(preview->IsActive());
    EXPECT_EQ(weapons(), 0u);
    EXPECT_FLOAT_EQ(Utility::ActionBase::WorldMaxPos()->x, mainEdge);
}

TEST_F(EconomyTest, ADamagedSaveShowsWhatIsValidAndNeverWraps) {
    struct Case {
        const char* name;
        std::string coin;
        CustomInteger balance;
    };
    // Four hundred digits are far beyond 64 bits. The balance has to keep them all, neither cut
    // off nor wrapped.
    const std::string huge(400, '9');
    const Case cases[] = {
        {"negative coins", "-500", CustomInteger(0)},
        {"huge coins", huge, CustomInteger(huge)},
        {"not a number", "12abc", CustomInteger(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Output on stderr while this save loads is captured, so it does not fill the test log.
        testing::internal::CaptureStderr();
        // Weapon 9999 does not exist; the starter weapon is at the top of the range.
        Load({{{9999, 3}, {98, kMax}, {100, kMax - 1}}, {9999, 98, 100}, c.coin});
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(loadedCoin, c.balance);
        // Weapon 9999 is dropped from the list and the two real ones stay.
        EXPECT_EQ(gc->OwnedWeapons().size(), 2u);
        EXPECT_LE(Equipped(0), 0);

        auto* screen = Screen<App::View::Enhancement>();
        Open("Enhancement");
        EXPECT_FALSE(Find(screen, "Slot0")->GetComponent<CanvasGroup>()->interactable());
        // With this many coins the top of the level range is the only limit on the purchases
        // below.
        gc->SetTotalCoin(CustomInteger(huge));
        Tap(Find(screen, "Slot1"));
        // Weapon 100 has room for one more level. The hold of 2.5 s covers single and bulk
        // repeats, so it keeps trying to buy after that level is used up.
        Hold(Find(screen, "Slot2"), 150);
        EXPECT_EQ(Lv(98), kMax);
        EXPECT_LE(Lv(100), kMax);
        // A level that wrapped would be close to 0 and fail here.
        EXPECT_GE(Lv(100), kMax - 1);
        Tap(Find(screen, "ButtonClose"));
        Step(30);

        auto* equipment = Screen<App::View::Equipment>();
        Open("Equipment");
        // The grid is built from the valid weapons too, so the unknown number gets no card.
        EXPECT_EQ(equipment->_ItemList.size(), 2u);
        Tap(Find(equipment, "ButtonClose"));
        Step(30);
        auto* gacha = Screen<App::View::Gacha>();
        Open("Gacha");
        EXPECT_FALSE(gacha->RootObject() == nullptr);
        Tap(Find(gacha, "ButtonClose"));
        Step(30);
    }
}
