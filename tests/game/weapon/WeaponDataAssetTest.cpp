#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/DataJson.h"
#include "game/numbers/DisplayLanguage.h"
#include "game/tables/TutorialWeapon.h"
#include "game/tables/WeaponManager.h"

using namespace App;

namespace {
const std::filesystem::path kDataDir = std::filesystem::path(OV_ASSETS_DIR) / "data";
}

TEST(WeaponDataAsset, AuthoredTablesLoadAndEveryKeyResolves) {
    std::shared_ptr<WeaponManager> m;
    ASSERT_NO_THROW(m = WeaponManager::LoadFromDirectory(kDataDir));
    EXPECT_TRUE(m->Validate().empty()) << ::testing::PrintToString(m->Validate());

    const auto& weapons = m->GetDataWeapon().WeaponList;
    std::map<Rarity, int> perRarity;
    std::set<ShellType> weaponShellTypes;
    std::set<WeaponActionType> actions;
    for (const auto& w : weapons) {
        SCOPED_TRACE("weapon " + std::to_string(w.No));
        const auto p = m->MakeWeaponData(w.No, 1);
        ASSERT_TRUE(p);
        ASSERT_TRUE(p->Shell());
        ASSERT_TRUE(p->Orbit());
        ASSERT_TRUE(p->Special());
        ASSERT_TRUE(p->SpShell());
        EXPECT_FALSE(w.ShellTemplate.empty());
        EXPECT_FALSE(w.Name.empty());
        EXPECT_FALSE(w.Name_en.empty());
        EXPECT_GT(p->Damage(), 0);
        EXPECT_GT(p->Dps(), 0);
        EXPECT_GT(p->SpDamage(), p->Damage());
        EXPECT_GT(p->NextCost(), 0);
        ++perRarity[w.Rarity];
        weaponShellTypes.insert(p->Shell()->Type);
        actions.insert(p->Orbit()->WeaponAction);
    }
    EXPECT_GE(weapons.size(), 30u);
    for (Rarity r : {Rarity::R, Rarity::SR, Rarity::SSR}) EXPECT_GE(perRarity[r], 3) << static_cast<int>(r);
    EXPECT_GT(perRarity[Rarity::R], perRarity[Rarity::SR]);
    EXPECT_GT(perRarity[Rarity::SR], perRarity[Rarity::SSR]);

    // Every shell type is fired by some weapon, except the full-screen one, which a special uses.
    for (int t = 0; t < static_cast<int>(ShellType::Max); ++t) {
        const auto type = static_cast<ShellType>(t);
        if (type == ShellType::FullScreen) continue;
        EXPECT_TRUE(weaponShellTypes.count(type)) << "no weapon fires shell type " << t;
    }
    EXPECT_FALSE(weaponShellTypes.count(ShellType::FullScreen));
    bool fullScreenSpecial = false;
    for (int s = 0; s < 3; ++s) {
        const auto sp = m->FindSpecial(static_cast<SpecialType>(s));
        ASSERT_TRUE(sp) << "special " << s;
        EXPECT_FALSE(sp->WeaponTemplate.empty());
        fullScreenSpecial |= m->FindShell(sp->ShellNo)->Type == ShellType::FullScreen;
    }
    EXPECT_TRUE(fullScreenSpecial);

    // Each special is some weapon's; rarity shows in the damage per second at the same level.
    std::set<SpecialType> specials;
    std::map<Rarity, CustomInteger> bestDps, worstDps;
    for (const auto& w : weapons) {
        specials.insert(w.Special);
        const auto dps = m->MakeWeaponData(w.No, 20)->Dps();
        if (!bestDps.count(w.Rarity) || dps > bestDps[w.Rarity]) bestDps[w.Rarity] = dps;
        if (!worstDps.count(w.Rarity) || dps < worstDps[w.Rarity]) worstDps[w.Rarity] = dps;
    }
    EXPECT_EQ(specials.size(), 3u);
    EXPECT_GT(bestDps[Rarity::SSR], bestDps[Rarity::SR]);
    EXPECT_GT(bestDps[Rarity::SR], bestDps[Rarity::R]);
    EXPECT_GT(worstDps[Rarity::SSR], worstDps[Rarity::R]);

    // Every weapon action of an orbit is used.
    for (int a = 0; a <= static_cast<int>(WeaponActionType::Delay); ++a)
        EXPECT_TRUE(actions.count(static_cast<WeaponActionType>(a))) << "no weapon uses weapon action " << a;

    // The weapons the tutorial and the first draw hand out.
    for (int no : {TutorialWeapon::FirstWeaponNo, TutorialWeapon::GachaFirstWeaponNo}) {
        const auto p = m->MakeWeaponData(no, 1);
        ASSERT_TRUE(p) << no;
        EXPECT_EQ(p->Weapon()->Rarity, Rarity::R) << no;
    }

    // Some names are split into two lines.
    const auto saved = CurrentDisplayLanguage();
    SetCurrentDisplayLanguage(DisplayLanguage::English);
    int twoLine = 0;
    for (const auto& w : weapons) twoLine += m->MakeWeaponData(w.No, 1)->Name2().has_value();
    SetCurrentDisplayLanguage(saved);
    EXPECT_GE(twoLine, 2);

    // The craft's record.
    DataPlayer player;
    ASSERT_NO_THROW(player = DataJson::LoadDataPlayer(kDataDir / "DataPlayer.json"));
    EXPECT_GT(player.PenaltySec, 0.0f);
}

TEST(WeaponDataAsset, FirstUpgradesAreCheap) {
    const auto m = WeaponManager::LoadFromDirectory(kDataDir);
    const auto starter = m->MakeWeaponData(TutorialWeapon::FirstWeaponNo, 1);
    // The first few levels of the starter cost tens of coins, not hundreds.
    std::uint64_t add = 3;
    EXPECT_LE(m->CostSum(1, add, CustomInteger(1000000)), 100);
    EXPECT_EQ(add, 3u);
    EXPECT_LT(starter->NextCost(), 20);
    EXPECT_GT(starter->NextDamage(), 0);
}

TEST(WeaponDataAsset, BrokenContentNamesFileAndPath) {
    const struct {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"({"WeaponList": [{"No": 1}, {"No": "2"}]})", "f.json: $.WeaponList[1].No: expected an integer, found string"},
        {R"({"WeaponList": [{"No": 1, "Rarity": 3}]})", "f.json: $.WeaponList[0].Rarity: 3 is not a Rarity (0..2)"},
        {R"({"WeaponList": [{"No": 1, "DamageRatio": -1}]})", "$.WeaponList[0].DamageRatio: -1 is not a DamageRatioType (0..5)"},
        {R"({"WeaponList": [{"No": 1, "ShellN": 2}]})", "$.WeaponList[0].ShellN: unknown field"},
        {R"({"WeaponList": {"No": 1}})", "$.WeaponList: expected an array, found object"},
        {R"({"WeaponList": [{"No": 1, "Scale": "big"}]})", "$.WeaponList[0].Scale: expected a number, found string"},
        {R"({"WeaponList": [{"No": 99999999999}]})", "$.WeaponList[0].No: integer out of range"},
        {R"([1, 2])", "f.json: $: expected an object, found array"},
    };
    for (const auto& c : cases) {
        try {
            DataJson::ParseDataWeapon(nlohmann::json::parse(c.json), "f.json");
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const DataLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    const auto expectError = [](auto parse, const char* json, const char* expected) {
        try {
            parse(nlohmann::json::parse(json), "g.json");
            ADD_FAILURE() << "no error for " << json;
        } catch (const DataLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    };
    expectError(DataJson::ParseDataShell, R"({"ShellList": [{"No": 1, "Type": 7}]})", "$.ShellList[0].Type: 7 is not a ShellType (0..6)");
    expectError(DataJson::ParseDataWeaponOrbit, R"({"Orbit": [{"Barrel": [{"Offset": {"x": 1, "z": 2}}]}]})",
                "$.Orbit[0].Barrel[0].Offset.z: unknown field");
    expectError(DataJson::ParseDataWeaponOrbit, R"({"Orbit": [{"WeaponAction": 4}]})", "4 is not a WeaponActionType (0..3)");
    expectError(DataJson::ParseDataWeaponBasic, R"({"DamageRatio": [1.0, "x"]})", "$.DamageRatio[1]: expected a number");
    expectError(DataJson::ParseDataWeaponSpecial, R"({"Special": [{"GaugeEnemyNum": 1.5}]})", "$.Special[0].GaugeEnemyNum: expected an integer");

    try {
        DataJson::LoadDataShell(kDataDir / "NoSuchFile.json");
        ADD_FAILURE();
    } catch (const DataLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchFile.json: cannot open"), std::string::npos) << e.what();
    }
}

TEST(WeaponDataAsset, DefaultsForMissingKeys) {
    const auto shells = DataJson::ParseDataShell(nlohmann::json::parse(R"({"ShellList": [{"No": 4}]})"), "s.json");
    ASSERT_EQ(shells.ShellList.size(), 1u);
    const ShellData& s = shells.ShellList[0];
    EXPECT_EQ(s.Type, ShellType::Normal);
    EXPECT_FLOAT_EQ(s.Life, 3.0f);
    EXPECT_FLOAT_EQ(s.IntervalHit, 0.1f);
    EXPECT_FLOAT_EQ(s.RefractionSec, 0.2f);
    EXPECT_FLOAT_EQ(s.CrossDistance, 9.0f);
    EXPECT_EQ(s.Description, "");
    const auto basic = DataJson::ParseDataWeaponBasic(nlohmann::json::parse("{}"), "b.json");
    EXPECT_EQ(basic.Damage, 0);
    EXPECT_FLOAT_EQ(basic.CostRatio, 1.0f);
    EXPECT_FLOAT_EQ(basic.CostInitValue, 10.0f);
    const auto sp = DataJson::ParseDataWeaponSpecial(nlohmann::json::parse(R"({"Special": [{}]})"), "p.json");
    EXPECT_EQ(sp.Special.at(0).GaugeEnemyNum, 30);
}

// Every weapon's name is in the text table in all four languages, the same as the weapon table's
// Japanese and English columns; Chinese and Korean displays read it from there.
TEST(WeaponDataAsset, NamesInEveryLanguage) {
    auto m = WeaponManager::LoadFromDirectory(kDataDir);
    std::ifstream in(std::filesystem::path(OV_ASSETS_DIR) / "text" / "Text.json");
    const auto table = nlohmann::json::parse(in)["Text"];
    std::map<std::string, std::string> text;
    for (auto it = table.begin(); it != table.end(); ++it) text[it.key()] = it.value().get<std::string>();
    for (const auto& w : m->GetDataWeapon().WeaponList) {
        SCOPED_TRACE("weapon " + std::to_string(w.No));
        const std::string key = "Text_Weapon_" + std::to_string(w.No);
        EXPECT_EQ(text[key], w.Name);
        EXPECT_EQ(text[key + "_en"], w.Name_en);
        EXPECT_FALSE(text[key + "_zh"].empty());
        EXPECT_FALSE(text[key + "_ko"].empty());
    }

    const auto saved = CurrentDisplayLanguage();
    WeaponData w;
    w.No = 104;
    w.Name = "ピアシング アロー";
    w.Name_en = "Piercing Arrow";
    const std::string ko = "피어싱 애로우";
    WeaponData::SetLocalNames([&](int no) { return no == 104 ? &ko : nullptr; });
    const std::pair<DisplayLanguage, std::string> cases[] = {
        {DisplayLanguage::Japanese, w.Name}, {DisplayLanguage::English, w.Name_en}, {DisplayLanguage::Korean, ko},
        {DisplayLanguage::ChineseSimplified, ko}, {DisplayLanguage::Other, w.Name_en}};
    for (const auto& [lang, name] : cases) {
        SetCurrentDisplayLanguage(lang);
        EXPECT_EQ(w.WeaponName(), name) << int(lang);
    }
    w.No = 5;  // no local name: English
    SetCurrentDisplayLanguage(DisplayLanguage::Korean);
    EXPECT_EQ(w.WeaponName(), w.Name_en);
    WeaponData::SetLocalNames(nullptr);
    SetCurrentDisplayLanguage(saved);
}
