/*
 * Checks the weapon tables as data, without a game world: that the authored files load and their
 * keys resolve, that rarities, costs and damage keep their intended order, and that the reader
 * reports broken JSON precisely and fills in missing keys. ReadError feeds small JSON texts to the
 * same table types the game loads. The display language and the local-name lookup are shared state
 * outside the tests, so the tests that change them put them back before they end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "game/data/DataPlayer.h"
#include "game/data/DataRegistration.h"
#include "game/numbers/DisplayLanguage.h"
#include "game/tables/TutorialWeapon.h"
#include "game/tables/WeaponManager.h"

using namespace App;

namespace {

// Reads `json` as the table T; the first error as "file: path: problem", or "" when it reads.
template <class T> std::string ReadError(const char* json, T* out = nullptr) {
    // The data types have to be registered before a table can be read; doing it here lets each
    // test call ReadError without any setup.
    RegisterDataComponents();
    engine::AssetErrors errors;
    T table;
    if (engine::ReadAs(table, engine::Json::parse(json), "f.json", errors)) {
        // `out` is written only when the read succeeds, so after an error the caller's table is
        // unchanged.
        if (out) *out = table;
        return "";
    }
    // A failed read that left no error still returns a text, so it cannot be taken for the "" of
    // success.
    return errors.empty() ? "(no message)" : errors.front().ToString();
}

}  // namespace

TEST(WeaponDataAsset, AuthoredTablesLoadAndEveryKeyResolves) {
    std::shared_ptr<WeaponManager> m = WeaponManager::Load();
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->Validate().empty()) << ::testing::PrintToString(m->Validate());

    const auto& weapons = m->GetDataWeapon().WeaponList;
    std::map<Rarity, int> perRarity;
    std::set<ShellType> weaponShellTypes;
    std::set<WeaponActionType> actions;
    for (const auto& w : weapons) {
        SCOPED_TRACE("weapon " + std::to_string(w.No));
        // Building the parameter follows the weapon's keys into the other tables; a pointer left
        // empty below means a key that leads nowhere.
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
    // At least three weapons of each rarity, and by the two checks below fewer of them the higher
    // the rarity.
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
        // The special names its shell by number, so its type has to be looked up in the shell
        // table.
        fullScreenSpecial |= m->FindShell(sp->ShellNo)->Type == ShellType::FullScreen;
    }
    EXPECT_TRUE(fullScreenSpecial);

    // Each special is some weapon's; rarity shows in the damage per second at the same level.
    std::set<SpecialType> specials;
    std::map<Rarity, CustomInteger> bestDps, worstDps;
    for (const auto& w : weapons) {
        specials.insert(w.Special);
        // All weapons are compared at level 20, so that differences come from the weapon and not
        // from its level.
        const auto dps = m->MakeWeaponData(w.No, 20)->Dps();
        // count is asked first because operator[] on a missing rarity would insert a default value
        // and compare with that.
        if (!bestDps.count(w.Rarity) || dps > bestDps[w.Rarity]) bestDps[w.Rarity] = dps;
        if (!worstDps.count(w.Rarity) || dps < worstDps[w.Rarity]) worstDps[w.Rarity] = dps;
    }
    EXPECT_EQ(specials.size(), 3u);
    EXPECT_GT(bestDps[Rarity::SSR], bestDps[Rarity::SR]);
    EXPECT_GT(bestDps[Rarity::SR], bestDps[Rarity::R]);
    // For the weakest weapons only SSR and R are compared; the weakest SR may lie anywhere.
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
    // An empty optional adds 0 and a second line adds 1, so this counts the English names that are
    // split in two.
    for (const auto& w : weapons) twoLine += m->MakeWeaponData(w.No, 1)->Name2().has_value();
    // Restored before the check, so the saved language is back whatever the result.
    SetCurrentDisplayLanguage(saved);
    EXPECT_GE(twoLine, 2);

    // The craft's record.
    const auto player = engine::Resources::LoadData<DataPlayer>("DataPlayer");
    ASSERT_TRUE(player);
    EXPECT_GT(player->PenaltySec, 0.0f);
}

TEST(WeaponDataAsset, FirstUpgradesAreCheap) {
    const auto m = WeaponManager::Load();
    ASSERT_TRUE(m);
    const auto starter = m->MakeWeaponData(TutorialWeapon::FirstWeaponNo, 1);
    // The first few levels of the starter cost tens of coins, not hundreds.
    std::uint64_t add = 3;
    EXPECT_LE(m->CostSum(1, add, CustomInteger(1000000)), 100);
    // The sum above stands for three levels only if `add` still holds 3 after the call.
    EXPECT_EQ(add, 3u);
    EXPECT_LT(starter->NextCost(), 20);
    EXPECT_GT(starter->NextDamage(), 0);
}

// Each row pairs a table type and a faulty JSON text with the message it must give. The path
// counts array elements from 0, so the wrong No in the second weapon is reported at
// /WeaponList/1/No.
TEST(WeaponDataAsset, BrokenContentNamesFileAndPath) {
    const struct {
        // A plain function pointer lets rows for different table types stand in one array; the
        // TABLE lambdas capture nothing, so they convert to it.
        std::string (*read)(const char*, void*);
        const char* json;
        const char* expected;
    } cases[] = {
#define TABLE(T) [](const char* j, void*) { return ReadError<T>(j); }
        {TABLE(DataWeapon), R"({"WeaponList": [{"No": 1}, {"No": "2"}]})", "f.json: /WeaponList/1/No: expected an integer, got a string"},
        {TABLE(DataWeapon), R"({"WeaponList": [{"No": 1, "Rarity": 3}]})", "f.json: /WeaponList/0/Rarity: 3 is not a value of Rarity"},
        {TABLE(DataWeapon), R"({"WeaponList": [{"No": 1, "DamageRatio": -1}]})", "/WeaponList/0/DamageRatio: -1 is not a value of DamageRatioType"},
        {TABLE(DataWeapon), R"({"WeaponList": [{"No": 1, "ShellN": 2}]})", "/WeaponList/0/ShellN: unknown field"},
        {TABLE(DataWeapon), R"({"WeaponList": {"No": 1}})", "/WeaponList: expected an array, got an object"},
        {TABLE(DataWeapon), R"({"WeaponList": [{"No": 1, "Scale": "big"}]})", "/WeaponList/0/Scale: expected a number, got a string"},
        {TABLE(DataWeapon), R"({"WeaponList": [{"No": 99999999999}]})", "/WeaponList/0/No: integer 99999999999 out of range"},
        {TABLE(DataWeapon), R"([1, 2])", "f.json: expected an object for DataWeapon, got an array"},
        {TABLE(DataShell), R"({"ShellList": [{"No": 1, "Type": 7}]})", "/ShellList/0/Type: 7 is not a value of ShellType"},
        {TABLE(DataWeaponOrbit), R"({"Orbit": [{"Barrel": [{"Offset": {"x": 1, "z": 2}}]}]})",
         "/Orbit/0/Barrel/0/Offset/z: unknown component"},
        {TABLE(DataWeaponOrbit), R"({"Orbit": [{"WeaponAction": 4}]})", "4 is not a value of WeaponActionType"},
        {TABLE(DataWeaponBasic), R"({"DamageRatio": [1.0, "x"]})", "/DamageRatio/1: expected a number"},
        {TABLE(DataWeaponSpecial), R"({"Special": [{"GaugeEnemyNum": 1.5}]})", "/Special/0/GaugeEnemyNum: expected an integer"},
        {TABLE(DataPlayer), R"({"PenaltySec": true})", "f.json: /PenaltySec: expected a number, got a boolean"},
#undef TABLE
    };
    for (const auto& c : cases) {
        const std::string error = c.read(c.json, nullptr);
        // Matched as a part of the message, so a row may give the full text with its file name or
        // only the end that matters.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.json << " -> " << error;
    }

    // A table that is not there names its file.
    engine::AssetErrors errors;
    EXPECT_FALSE(engine::Resources::LoadData<DataShell>("NoSuchFile", &errors));
    ASSERT_FALSE(errors.empty());
    // rfind with position 0 can match only at the start, so a result of 0 means the message begins
    // with the file's path.
    EXPECT_EQ(errors.front().ToString().rfind("data/NoSuchFile.json: file not found", 0), 0u) << errors.front().ToString();
}

TEST(WeaponDataAsset, DefaultsForMissingKeys) {
    DataShell shells;
    // Only No is given, so each value checked below is what the table type holds before the read,
    // left as it was by the missing key.
    ASSERT_EQ(ReadError(R"({"ShellList": [{"No": 4}]})", &shells), "");
    ASSERT_EQ(shells.ShellList.size(), 1u);
    const ShellData& s = shells.ShellList[0];
    EXPECT_EQ(s.Type, ShellType::Normal);
    EXPECT_FLOAT_EQ(s.Life, 3.0f);
    EXPECT_FLOAT_EQ(s.IntervalHit, 0.1f);
    EXPECT_FLOAT_EQ(s.RefractionSec, 0.2f);
    EXPECT_FLOAT_EQ(s.CrossDistance, 9.0f);
    EXPECT_EQ(s.Description, "");
    DataWeaponBasic basic;
    ASSERT_EQ(ReadError("{}", &basic), "");
    EXPECT_EQ(basic.Damage, 0);
    EXPECT_FLOAT_EQ(basic.CostRatio, 1.0f);
    EXPECT_FLOAT_EQ(basic.CostInitValue, 10.0f);
    DataWeaponSpecial sp;
    // An empty object in the array still makes an entry, and that entry carries the defaults.
    ASSERT_EQ(ReadError(R"({"Special": [{}]})", &sp), "");
    EXPECT_EQ(sp.Special.at(0).GaugeEnemyNum, 30);
}

// Every weapon's name is in the text table in all four languages, the same as the weapon table's
// Japanese and English columns; Chinese and Korean displays read it from there.
TEST(WeaponDataAsset, NamesInEveryLanguage) {
    auto m = WeaponManager::Load();
    ASSERT_TRUE(m);
    std::ifstream in(std::filesystem::path(OV_ASSETS_DIR) / "text" / "Text.json");
    // The result is a copy, so it stays valid after the parsed document is gone.
    const auto table = nlohmann::json::parse(in)["Text"];
    std::map<std::string, std::string> text;
    for (auto it = table.begin(); it != table.end(); ++it) text[it.key()] = it.value().get<std::string>();
    for (const auto& w : m->GetDataWeapon().WeaponList) {
        SCOPED_TRACE("weapon " + std::to_string(w.No));
        const std::string key = "Text_Weapon_" + std::to_string(w.No);
        // operator[] yields an empty string for a missing key, so a name absent from the text
        // table fails these checks instead of throwing.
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
    // The lookup returns a pointer to `ko`, so it must be removed again before `ko` goes out of
    // scope. It knows only number 104 and answers null for others.
    WeaponData::SetLocalNames([&](int no) { return no == 104 ? &ko : nullptr; });
    // Japanese and English come from the weapon's own fields. Korean and Chinese both go through
    // the lookup, which here gives the same string for either, so `ko` is expected twice. Other
    // falls back to English.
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
    // Clears the lookup so that later tests do not call a lambda that refers to this test's
    // locals.
    WeaponData::SetLocalNames(nullptr);
    SetCurrentDisplayLanguage(saved);
}
