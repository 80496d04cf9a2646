/*
 * Checks the arithmetic of the economy on plain values, without opening a screen: level steps,
 * milestones, pull prices, the draw by weight, the odds text and the sort orders. Most tests walk
 * a table of inputs and expected results and print the input when a row fails. The weights and
 * odds are listed as R, SR, SSR throughout. Only the sorting test needs a world, because it takes
 * its weapons from the loaded weapon table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "game/data/DataGacha.h"
#include "game/view/Enhancement.h"
#include "game/view/Equipment.h"
#include "game/view/EquipmentSlot.h"
#include "game/view/Gacha.h"
#include "game/tables/WeaponManager.h"
#include "tests/support/GameTestWorld.h"

using App::CustomInteger;
using App::Rarity;
using App::View::EquipmentSlot;
using App::View::Gacha;

namespace {

// The highest level that can be stored. One more would wrap round to 0.
constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

}  // namespace

TEST(EnhancementRules, BulkStepIsAboutOnePercentAndNeverWraps) {
    struct Case {
        std::uint64_t lv;
        std::uint64_t step;
    };
    // The step is a hundredth of the level, rounded down, but at least 1: 250 gives 2 and 123456
    // gives 1234. It is then cut to the room left below the maximum, so kMax - 5 gives 5. At kMax
    // that cut beats the minimum and gives 0.
    const Case cases[] = {
        {1, 1},       {99, 1},        {100, 1},          {250, 2},           {1000, 10},
        {123456, 1234}, {kMax - 1, 1}, {kMax - 5, 5}, {kMax, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(EquipmentSlot::BulkStep(c.lv), c.step) << c.lv;
}

TEST(EnhancementRules, OnlyTheLastPassedMilestoneIsReported) {
    struct Case {
        std::uint64_t from, to;
        std::optional<std::uint64_t> sent;
    };
    // The start is excluded and the end included: 49 to 50 reports 50, while 50 to 50 reports
    // nothing. A long jump reports just the highest milestone in it, as 40 to 600 gives 500, and a
    // falling level reports none.
    const Case cases[] = {
        {40, 600, 500},           {1, 49, std::nullopt},     {49, 50, 50},          {50, 50, std::nullopt},
        {100000, 4999999, std::nullopt}, {99999, 100000000, 100000000}, {600, 40, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(App::View::Enhancement::PassedMilestone(c.from, c.to), c.sent) << c.from << " -> " << c.to;
}

TEST(GachaRules, PriceGrowsWithThePullsAndTheFirstIsFree) {
    App::DataGacha data;
    data.COstN = 2;
    data.CostA = 1.5f;
    data.CostC = 100;
    struct Case {
        int count;
        int price;
    };
    // From the first paid pull on, the price is CostC + CostA * (count - 1)^COstN, rounded down.
    // Count 2 gives 100 + 1.5 = 101, count 3 gives 100 + 1.5 * 4 = 106 and count 11 gives 100 +
    // 1.5 * 100 = 250.
    const Case cases[] = {{0, 0}, {1, 100}, {2, 101}, {3, 106}, {11, 250}};
    for (const auto& c : cases) EXPECT_EQ(Gacha::Price(c.count, data), CustomInteger(c.price)) << c.count;
    // Only two decimals of the factor count, truncated.
    data.CostA = 0.019f;
    // The factor counts as 0.01, so the price is 100 + 0.01 * 100 = 101. Rounding it up to 0.02
    // would give 102.
    EXPECT_EQ(Gacha::Price(11, data), CustomInteger(101));
}

TEST(GachaRules, TheDrawFallsOnTheRarityOfItsWeight) {
    const std::vector<int> weights{70, 25, 5};
    // The weights are added up in order, so 0 to 69 is R, 70 to 94 is SR and 95 to 99 is SSR.
    // Every draw is tried, which covers both sides of each border.
    for (int a = 0; a < 100; ++a) {
        const Rarity want = a < 70 ? Rarity::R : a < 95 ? Rarity::SR : Rarity::SSR;
        EXPECT_EQ(Gacha::RarityOf(a, weights), want) << a;
    }
    // Past the weights, and with no weights at all: R.
    EXPECT_EQ(Gacha::RarityOf(100, weights), Rarity::R);
    EXPECT_EQ(Gacha::RarityOf(0, {}), Rarity::R);
    // A zero weight is never drawn.
    EXPECT_EQ(Gacha::RarityOf(0, {0, 0, 3}), Rarity::SSR);
}

TEST(GachaRules, GoodsListFillsTheOddsAndTheWeaponsByRarity) {
    App::DataGacha data;
    data.Probability = {70, 25, 5};
    auto weapon = [](int no, const char* name, Rarity r) {
        auto w = std::make_shared<App::WeaponData>();
        w->No = no;
        // Both names are the same, so the expected text does not depend on the current language.
        w->Name = w->Name_en = name;
        w->Rarity = r;
        return std::shared_ptr<const App::WeaponData>(w);
    };
    const std::vector<std::shared_ptr<const App::WeaponData>> weapons = {
        weapon(1, "A", Rarity::R), weapon(2, "B", Rarity::SSR), weapon(3, "C", Rarity::R), weapon(4, "D", Rarity::SR)};
    // Each weapon name ends with a line break, and weapons of one rarity keep their order in the
    // list, so R gives A and then C. The second {r} shows that a placeholder may occur more than
    // once.
    EXPECT_EQ(Gacha::GoodsComment("{ssr}/{sr}/{r}|{weapon_ssr}|{weapon_sr}|{weapon_r}|{r}", data, weapons),
              "5/25/70|B\n|D\n|A\nC\n|70");
}

class EquipmentSortTest : public ovtest::GameWorldTest {};

TEST_F(EquipmentSortTest, SortsByAcquisitionAttackAndRarityThenLevel) {
    auto manager = App::WeaponManager::Load();
    // The manager is installed before the static lookups below ask for weapons.
    App::WeaponManager::SetInstance(manager);
    // In order of acquisition: R lv 3, SSR lv 1, SR lv 50, R lv 9, SSR lv 4.
    const std::vector<App::WeaponParameterPtr> list = {
        App::WeaponManager::GetWeaponData(100, 3), App::WeaponManager::GetWeaponData(107, 1),
        App::WeaponManager::GetWeaponData(103, 50), App::WeaponManager::GetWeaponData(101, 9),
        App::WeaponManager::GetWeaponData(110, 4)};
    for (const auto& p : list) ASSERT_NE(p, nullptr);
    using App::View::Equipment;
    using App::View::SortType;
    // The result holds positions in the list, not weapons. By acquisition the newest comes first,
    // which is the list backwards.
    EXPECT_EQ(Equipment::SortOrder(list, SortType::Get), (std::vector<std::size_t>{4, 3, 2, 1, 0}));
    // SSR comes first with level 4 before level 1, then the SR, then the R weapons with level 9
    // before level 3. The SR at level 50 does not pass an SSR at level 1.
    EXPECT_EQ(Equipment::SortOrder(list, SortType::Rarity), (std::vector<std::size_t>{4, 1, 2, 3, 0}));
    const auto atk = Equipment::SortOrder(list, SortType::Atk);
    ASSERT_EQ(atk.size(), list.size());
    // Attack values come from the weapon table, so the test checks that they never rise along the
    // order instead of naming fixed positions.
    for (std::size_t k = 1; k < atk.size(); ++k) EXPECT_GE(list[atk[k - 1]]->Dps(), list[atk[k]]->Dps());
    EXPECT_TRUE(Equipment::SortOrder({}, SortType::Atk).empty());
}
