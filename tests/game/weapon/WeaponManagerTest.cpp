/*
 * Checks the figures and lookups a weapon manager derives from its tables: damage, upgrade prices,
 * damage per second, split names, and reports of broken keys. A test edits the fixture's tables
 * first and then calls Make() to build a manager from them. The static lookups go through one
 * shared instance instead, which a test must set before using them. That instance and the display
 * language outlive a test, so the fixture puts both back afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/numbers/CustomInteger.h"
#include "game/numbers/DisplayLanguage.h"
#include "game/tables/WeaponManager.h"

using namespace App;

namespace {

// The defaults name shell 1 and orbit "Single", which both exist in Tables, so a test passes only
// the key it wants to vary or break. An empty shellTemplate makes a record that the list of valid
// weapons leaves out.
WeaponData Weapon(int no, std::string name_en, std::string shellTemplate = "Weapon/Shell/ShellNeedle", int shellNo = 1,
                  std::string orbit = "Single", float interval = 0.25f) {
    WeaponData w;
    w.No = no;
    w.Name = "武器" + std::to_string(no);
    w.Name_en = std::move(name_en);
    w.ShellTemplate = std::move(shellTemplate);
    w.ShellNo = shellNo;
    w.OrbitName = std::move(orbit);
    w.IntervalShot = interval;
    w.DamageRatio = DamageRatioType::AA;
    return w;
}

// The default hit interval is above zero because Validate reports a lasting shell without one.
ShellData Shell(int no, ShellType type, float intervalHit = 0.1f) {
    ShellData s;
    s.No = no;
    s.Type = type;
    s.IntervalHit = intervalHit;
    return s;
}

OrbitData Orbit(std::string name, int barrels) {
    OrbitData o;
    o.Name = std::move(name);
    // The barrels keep their default values; these tests use only their number, which multiplies
    // the damage per second.
    o.Barrel.resize(static_cast<std::size_t>(barrels));
    return o;
}

// The tables of the balance examples: Damage 10, AA ratio 2.5 minus 0.5, cost 1 x lv^2 + 10.
struct Tables {
    DataWeapon weapon;
    DataWeaponBasic basic;
    DataWeaponOrbit orbit;
    DataWeaponSpecial special;
    DataShell shell;

    Tables() {
        basic.Damage = 10;
        basic.CostRatio = 1.0f;
        basic.CostInitValue = 10.0f;
        // Both lists are indexed by DamageRatioType: AA reads entry 0 and C reads entry 5.
        // Shortening a list therefore takes the entry away from the later types first.
        basic.DamageRatio = {2.5f, 2.0f, 1.5f, 1.2f, 1.1f, 1.0f};
        basic.DamageRatioSub = {0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f};
        orbit.Orbit = {Orbit("Single", 1), Orbit("Twin", 2), Orbit("Triple", 3)};
        shell.ShellList = {Shell(1, ShellType::Normal), Shell(2, ShellType::Laser), Shell(9, ShellType::FullScreen)};
        SpecialData sp;
        sp.Name = "UnitWeaponSp1";
        sp.WeaponTemplate = "Weapon/UnitWeaponSp1";
        sp.ShellTemplate = "Weapon/Shell/ShellSp1";
        sp.ShellNo = 9;
        sp.DamageRate = 2.5f;
        // There is one special only, so a weapon set to Sp3, index 2, finds no record.
        special.Special = {sp};
        weapon.WeaponList = {Weapon(98, "Needle"), Weapon(100, "Twin Blaster", "Weapon/Shell/ShellBall", 1, "Twin")};
    }

    // Builds a new manager on each call, so a test can edit the tables and call it again to see
    // the effect.
    WeaponManager Make() const { return WeaponManager(weapon, basic, orbit, special, shell); }
};

class WeaponManagerTest : public ::testing::Test {
protected:
    void SetUp() override { savedLanguage = CurrentDisplayLanguage(); }
    void TearDown() override {
        SetCurrentDisplayLanguage(savedLanguage);
        // Leaves no shared instance behind; MissingRecordsAndMissingInstance starts by expecting
        // none.
        WeaponManager::SetInstance(nullptr);
    }
    DisplayLanguage savedLanguage{};
    Tables tables;
};

}  // namespace

TEST_F(WeaponManagerTest, GetDamageRoundsEachProductSeparately) {
    const WeaponManager m = tables.Make();
    // Damage is lv² x ratio minus lv² x sub ratio plus the base, with each product cut to a whole
    // number first. At level 11, 121 x 2.5 = 302.5 becomes 302 and 121 x 0.5 = 60.5 becomes 60,
    // leaving 252 with the base. The last case squares to 10^24, beyond 64 bits, so the arithmetic
    // has to run in CustomInteger.
    const struct {
        std::uint64_t lv;
        CustomInteger expected;
    } cases[] = {
        {0, 10},
        {1, 12},    // 1 x 2.5 -> 2, 1 x 0.5 -> 0
        {10, 210},  // 250 - 50 + 10
        {11, 252},  // 302 - 60 + 10
        {1000000000000ull, CustomInteger::Pow(CustomInteger(10), CustomInteger(24)) * 2 + 10},
    };
    for (const auto& c : cases) EXPECT_EQ(m.GetDamage(c.lv, DamageRatioType::AA), c.expected) << "lv " << c.lv;
    // A ratio index without an entry counts as 0: only the base damage is left.
    tables.basic.DamageRatio.resize(2);
    EXPECT_EQ(tables.Make().GetDamage(10, DamageRatioType::C), 10);
}

TEST_F(WeaponManagerTest, WeaponDataComputedValues) {
    const WeaponManager m = tables.Make();
    const auto p = m.MakeWeaponData(98, 10);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Lv(), 10u);
    EXPECT_EQ(p->Damage(), 210);
    // This is the gain from one more level, not the new total: 252 at level 11 minus 210 at level
    // 10.
    EXPECT_EQ(p->NextDamage(), 42);
    EXPECT_EQ(p->NextCost(), 110);
    EXPECT_EQ(p->Dps(), 840);           // 210 x 1 barrel x (1 / 0.25)
    EXPECT_EQ(p->SpDamage(), 525);      // 210 x 2.5
    EXPECT_EQ(p->Shell()->No, 1);
    EXPECT_EQ(p->Orbit()->Name, "Single");
    // The helper never sets Special, and its default value selects the first special record.
    EXPECT_EQ(p->Special()->Name, "UnitWeaponSp1");
    EXPECT_EQ(p->SpShell()->No, 9);

    // The top level: the next level's damage is computed without wrapping.
    const auto top = m.MakeWeaponData(98, UINT64_MAX);
    ASSERT_TRUE(top);
    EXPECT_GT(top->NextDamage(), 0);
}

TEST_F(WeaponManagerTest, NextCostAddsTheWholePartOfTheConstant) {
    // The ratio counts in whole hundredths: 1.015 becomes 101, so level 100 costs 10000 x 101 /
    // 100 = 10100. The constant loses its fraction, so 10.99 adds just 10.
    const struct {
        float ratio, init;
        std::uint64_t lv;
        CustomInteger expected;
    } cases[] = {
        {1.0f, 10.0f, 0, 10},   {1.0f, 10.0f, 1, 11},  {1.0f, 10.0f, 10, 110},
        {1.0f, 10.99f, 1, 11},  {1.5f, 10.0f, 3, 23},  // 9 x 1.5 = 13 (13.5 truncated) + 10
        {1.015f, 0.0f, 100, 10100},                     // 1.015 keeps 1.01 in single precision
    };
    for (const auto& c : cases) {
        tables.basic.CostRatio = c.ratio;
        tables.basic.CostInitValue = c.init;
        EXPECT_EQ(tables.Make().GetNextCost(c.lv), c.expected) << c.ratio << " " << c.init << " lv " << c.lv;
    }
}

TEST_F(WeaponManagerTest, CostSumReducesAddUntilThePriceFits) {
    const WeaponManager m = tables.Make();
    // Adds up the single level prices one by one, as an independent reference for the block price
    // that CostSum returns.
    const auto sumOfSingles = [&](std::uint64_t from, std::uint64_t n) {
        CustomInteger s;
        for (std::uint64_t k = 0; k < n; ++k) s = s + m.GetNextCost(from + k);
        return s;
    };
    const CustomInteger ten50 = sumOfSingles(50, 10);   // levels 50 .. 59
    const CustomInteger one50 = m.GetNextCost(50);      // 2510
    const CustomInteger big = CustomInteger::Pow(CustomInteger(10), CustomInteger(30));
    // When the price is above the limit, add drops to the next lower step of 100, 10 and 1, not to
    // the largest count that fits. With 7 levels from 50 and a limit of 7530, two levels (2510 +
    // 2611) would fit, yet add becomes 1. The step of 1 is kept even when it is too dear, so the
    // caller has to compare the returned price with its limit.
    const struct {
        std::uint64_t lv, add;
        CustomInteger limit;
        std::uint64_t expectedAdd;
        CustomInteger expectedTotal;
    } cases[] = {
        {1, 10, big, 10, 485},                        // F(10) - F(0) = 385 + 100
        {1, 1, big, 1, 11},
        {50, 100, big, 100, sumOfSingles(50, 100)},
        {50, 100, ten50, 10, ten50},                  // 100 too dear, 10 fit exactly
        {50, 100, ten50 - 1, 1, one50},               // then 1
        {50, 100, one50 - 1, 1, one50},               // even one level is too dear: add 1, price above the limit
        {50, 7, one50 * 3, 1, one50},                 // 7 -> 1, never 0
        {50, 10, one50 - 1, 1, one50},                // 10 -> 1
        {3, 0, 0, 0, 0},                              // nothing bought
        {0, 1, big, 1, 10},                           // level 0 is not free: GetNextCost(0)
        {0, 3, big, 3, sumOfSingles(0, 3)},
    };
    for (const auto& c : cases) {
        // CostSum writes the reduced count back through its second argument, so each case works on
        // a copy and the table keeps the requested value for the messages.
        std::uint64_t add = c.add;
        const CustomInteger total = m.CostSum(c.lv, add, c.limit);
        EXPECT_EQ(total, c.expectedTotal) << "lv " << c.lv << " add " << c.add << " limit " << c.limit;
        EXPECT_EQ(add, c.expectedAdd) << "lv " << c.lv << " add " << c.add << " limit " << c.limit;
    }
    EXPECT_EQ(sumOfSingles(1, 10), 485);

    // With a fractional constant the block price keeps two decimals of it per level.
    tables.basic.CostInitValue = 10.5f;
    const WeaponManager frac = tables.Make();
    std::uint64_t add = 10;
    EXPECT_EQ(frac.CostSum(1, add, big), 385 + 105);
    EXPECT_EQ(frac.GetNextCost(1), 11);  // the single price adds only the whole part
}

TEST_F(WeaponManagerTest, DpsPacedByShellOrWeaponInterval) {
    // The weapons below are made at level 0, where both ratio products vanish, so the damage per
    // hit is exactly this value.
    tables.basic.Damage = 100;
    // Laser, BothSideLaser, Reflection and FullScreen shells are paced by the shell's IntervalHit,
    // the rest by the weapon's IntervalShot. The interval that should be ignored is set to 9 s, so
    // reading the wrong one shows: the first case would give 200 x 11 / 100 = 22, not 2000. A zero
    // interval yields 0 rather than a division by zero.
    const struct {
        ShellType type;
        float intervalHit, intervalShot;
        const char* orbit;
        CustomInteger expected;
    } cases[] = {
        {ShellType::Laser, 0.1f, 9.0f, "Twin", 2000},  // (100 x 2) x (1 / 0.1) = 200 x 1000 / 100
        {ShellType::BothSideLaser, 0.1f, 9.0f, "Single", 1000},
        {ShellType::Reflection, 0.2f, 9.0f, "Single", 500},
        {ShellType::FullScreen, 0.2f, 9.0f, "Triple", 1500},
        {ShellType::Normal, 9.0f, 0.25f, "Single", 400},
        {ShellType::Refraction, 9.0f, 0.5f, "Triple", 600},
        {ShellType::Through, 9.0f, 0.3f, "Single", 333},  // 1 / 0.3 -> 333 hundredths
        {ShellType::Normal, 9.0f, 0.0f, "Single", 0},    // broken interval: no rate
    };
    for (const auto& c : cases) {
        Tables t = tables;
        t.shell.ShellList = {Shell(1, c.type, c.intervalHit)};
        t.weapon.WeaponList = {Weapon(98, "Needle", "x", 1, c.orbit, c.intervalShot)};
        const auto p = t.Make().MakeWeaponData(98, 0);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->Dps(), c.expected) << "shell type " << static_cast<int>(c.type) << " orbit " << c.orbit;
    }
}

TEST_F(WeaponManagerTest, NameSplitOnFirstSpace) {
    // Only the first space splits, so further spaces stay in the second part. A missing second
    // part has two forms: no value when there is no space, and an empty string when the space
    // comes last.
    const struct {
        std::string name;
        std::string name1;
        std::optional<std::string> name2;
    } cases[] = {
        {"Needle", "Needle", std::nullopt},
        {"Twin Blaster", "Twin", "Blaster"},
        {"Nova Burst Cannon", "Nova", "Burst Cannon"},
        {"Trailing ", "Trailing", ""},
    };
    SetCurrentDisplayLanguage(DisplayLanguage::English);
    for (const auto& c : cases) {
        tables.weapon.WeaponList = {Weapon(98, c.name)};
        const auto p = tables.Make().MakeWeaponData(98, 1);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->Name1(), c.name1) << c.name;
        EXPECT_EQ(p->Name2(), c.name2) << c.name;
    }
    tables.weapon.WeaponList = {Weapon(98, "Twin Blaster")};
    tables.weapon.WeaponList[0].Name = "ツイン ブラスター";
    // Japanese reads Name and English reads Name_en; Korean, tested below, gets the English name
    // too.
    SetCurrentDisplayLanguage(DisplayLanguage::Japanese);
    auto p = tables.Make().MakeWeaponData(98, 1);
    EXPECT_EQ(p->Name1(), "ツイン");
    EXPECT_EQ(p->Name2(), "ブラスター");
    SetCurrentDisplayLanguage(DisplayLanguage::Korean);
    EXPECT_EQ(tables.Make().MakeWeaponData(98, 1)->Name1(), "Twin");
}

TEST_F(WeaponManagerTest, ValidWeaponDataKeepsOrderAndSkipsUntemplated) {
    // The numbers are out of order on purpose: the result must follow the table, 5, 9, 2, and not
    // be sorted by No.
    tables.weapon.WeaponList = {Weapon(5, "A"), Weapon(3, "B", ""), Weapon(9, "C"), Weapon(1, "D", ""), Weapon(2, "E")};
    WeaponManager::SetInstance(std::make_shared<WeaponManager>(tables.Make()));
    std::vector<int> nos;
    for (const auto& w : WeaponManager::GetValidWeaponData()) nos.push_back(w->No);
    EXPECT_EQ(nos, (std::vector<int>{5, 9, 2}));
}

TEST_F(WeaponManagerTest, MissingRecordsAndMissingInstance) {
    // No instance: nothing is found and nothing can be bought.
    EXPECT_EQ(WeaponManager::GetWeaponData(98, 1), nullptr);
    EXPECT_TRUE(WeaponManager::GetValidWeaponData().empty());
    // Without an instance the count is also set to 0, so a caller that goes on to add that many
    // levels adds none.
    std::uint64_t add = 10;
    EXPECT_EQ(WeaponManager::GetCostSum(1, add, 1000000), 0);
    EXPECT_EQ(add, 0u);

    // Each key of this record leads nowhere: there is no shell 404, no orbit "Nowhere" and no
    // third special. The weapon is still found; its linked records are null and the figures that
    // need them are 0, while the damage still works because it uses only the level and the ratios.
    tables.weapon.WeaponList.push_back(Weapon(7, "Broken", "x", 404, "Nowhere"));
    tables.weapon.WeaponList.back().Special = SpecialType::Sp3;
    WeaponManager::SetInstance(std::make_shared<WeaponManager>(tables.Make()));
    EXPECT_EQ(WeaponManager::GetWeaponData(12345, 1), nullptr);
    const auto broken = WeaponManager::GetWeaponData(7, 3);
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->Shell(), nullptr);
    EXPECT_EQ(broken->Orbit(), nullptr);
    EXPECT_EQ(broken->Special(), nullptr);
    EXPECT_EQ(broken->SpShell(), nullptr);
    EXPECT_EQ(broken->Damage(), 28);  // 22 - 4 + 10 at level 3
    EXPECT_EQ(broken->Dps(), 0);
    EXPECT_EQ(broken->SpDamage(), 0);

    // The record keeps its tables alive after the manager is replaced.
    const auto good = WeaponManager::GetWeaponData(100, 1);
    WeaponManager::SetInstance(nullptr);
    EXPECT_EQ(good->Weapon()->Name_en, "Twin Blaster");
    EXPECT_EQ(good->Orbit()->Barrel.size(), 2u);
}

TEST_F(WeaponManagerTest, ValidateNamesEveryDanglingKey) {
    // From here to the shell 5 row, seven separate mistakes are planted, one for each message
    // expected below.
    tables.weapon.WeaponList.push_back(Weapon(7, "Broken", "x", 404, "Nowhere"));
    tables.weapon.WeaponList.back().Special = SpecialType::Sp3;
    tables.weapon.WeaponList.back().DamageRatio = DamageRatioType::C;
    // Only the sub ratio list is cut, to entries 0 to 2. Type C at index 5 still has a main ratio,
    // so one missing half is enough for a report.
    tables.basic.DamageRatioSub.resize(3);
    tables.weapon.WeaponList.push_back(Weapon(98, "Again"));
    // Weapons reach this special as well, but the broken shell number must be reported once, under
    // the special itself.
    tables.special.Special[0].ShellNo = 77;
    tables.shell.ShellList.push_back(Shell(5, ShellType::Laser, 0.0f));
    const auto problems = tables.Make().Validate();
    // Looks for a fragment in any message, so the checks depend neither on the order of the
    // problems nor on the rest of their wording.
    const auto has = [&](const std::string& part) {
        for (const auto& p : problems)
            if (p.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("weapon 7: ShellNo 404"));
    EXPECT_TRUE(has("weapon 7: OrbitName \"Nowhere\""));
    EXPECT_TRUE(has("weapon 7: Special 2"));
    EXPECT_TRUE(has("weapon 7: DamageRatio 5"));
    EXPECT_TRUE(has("weapon 98: duplicate No"));
    EXPECT_TRUE(has("special 0 \"UnitWeaponSp1\": ShellNo 77"));
    EXPECT_TRUE(has("shell 5: a lasting shell needs IntervalHit > 0"));
    // The exact count catches extra or repeated reports, which the substring checks would let
    // through.
    EXPECT_EQ(problems.size(), 7u) << ::testing::PrintToString(problems);
    // The unedited tables must give no problems, which shows that the seven above come from the
    // edits alone.
    EXPECT_TRUE(Tables().Make().Validate().empty()) << ::testing::PrintToString(Tables().Make().Validate());
}
