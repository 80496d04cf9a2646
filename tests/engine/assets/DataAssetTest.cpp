/*
 * Drives data assets and field readers from JSON text to typed C++ values. The loading tests go
 * through Resources::LoadData, which returns a shared cached object or null. Errors go into the
 * list a caller passes in, while calls without one are diagnosed from the fixture's reported list.
 * The parsing tests skip the files and feed inline JSON to ParseTemplate or Registry::Read, so one
 * field and its error can be checked alone. The last test runs CheckAllAssets over the whole
 * fixture tree, so its counts and file list must follow any change to those files.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetCheck.h"
#include "tests/engine/assets/TestTypes.h"

using namespace engine;
using namespace asset_test;

namespace {

struct DataPlain : DataAsset {
    std::string title;
    std::vector<int> weights;
};
// Generates the from_json that the DataFromJson registration relies on. It must stay in the same
// namespace as DataPlain, because nlohmann finds it by argument-dependent lookup. Each listed key
// has to be present in the file, since this form of the macro throws on a missing one.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(DataPlain, title, weights)

// A field with a reader of its own: "3x" -> 3.
struct Counter : Component {
    int _Times = 0;
};

class DataAssetTest : public AssetTest {};

TEST_F(DataAssetTest, LoadsTypedFieldsAndCachesByPath) {
    // The read counter runs on across loads, so tests compare against a starting value instead of
    // an absolute number.
    const int reads = Resources::FileReadCount();
    auto d = Resources::LoadData<DataTest>("DataTest");
    ASSERT_NE(d, nullptr) << Joined(reported);
    EXPECT_EQ(d->_Count, 3);
    EXPECT_DOUBLE_EQ(d->_Rate, 1.5);
    EXPECT_EQ(d->_Title, "Orbit");
    EXPECT_EQ(d->_Levels, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(d->_Stats.hp, 10);
    EXPECT_FLOAT_EQ(d->_Stats.armor, 0.5f);
    ASSERT_EQ(d->_Stats.points.size(), 2u);
    EXPECT_EQ(d->_Stats.points[1], Vec2(3, 4));
    EXPECT_EQ(d->_Keys.at("Laser"), 2);
    EXPECT_EQ(d->_Mode, Mode::Chase);
    EXPECT_EQ(d->loadedCalls, 1);

    // Cached: the same shared object, no second read; a template field shares it too.
    EXPECT_EQ(Resources::LoadData<DataTest>("DataTest"), d);
    // The ship's _Data field names the same asset, so building it adds a read for Ship.json but
    // none for DataTest.json.
    GameObject* ship = Instantiate("Test/Ship");
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->GetComponent<TestShip>()->_Data, d);
    EXPECT_EQ(Resources::FileReadCount(), reads + 2);  // DataTest.json and Ship.json
    EXPECT_EQ(d->loadedCalls, 1);

    // Dropping the cache reloads; old holders keep their copy.
    Resources::ClearCache();
    // The old object is still held by d, so the new one cannot reuse its address and the pointer
    // comparison below is meaningful.
    auto again = Resources::LoadData<DataTest>("DataTest");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, d);
    EXPECT_EQ(d->_Count, 3);
}

TEST_F(DataAssetTest, BrokenOrMissingDataGivesErrorsAndNull) {
    AssetErrors errors;
    EXPECT_EQ(Resources::LoadData<DataTest>("Broken/DataWrong", &errors), nullptr);
    // Both faults come out of a single load: the reader goes on to the other fields after the
    // wrong type in _Count.
    ASSERT_EQ(errors.size(), 2u) << Joined(errors);
    EXPECT_EQ(errors[0].ToString(), "data/Broken/DataWrong.json: /_Count: expected an integer, got a string");
    EXPECT_EQ(errors[1].ToString(), "data/Broken/DataWrong.json: /_Stats/speed: unknown field \"speed\" for Stats");
    // The failure is cached with its errors.
    const int reads = Resources::FileReadCount();
    AssetErrors second;
    EXPECT_EQ(Resources::LoadData<DataTest>("Broken/DataWrong", &second), nullptr);
    EXPECT_EQ(second.size(), 2u);
    EXPECT_EQ(Resources::FileReadCount(), reads);

    AssetErrors missing;
    EXPECT_EQ(Resources::LoadData<DataTest>("NoSuchData", &missing), nullptr);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].file, "data/NoSuchData.json");
    EXPECT_NE(missing[0].message.find("file not found"), std::string::npos);

    // The file itself is a good one, so the single error can only come from the type, which was
    // never registered.
    struct Unregistered : DataAsset {};
    AssetErrors unregistered;
    EXPECT_EQ(Resources::LoadData<Unregistered>("DataTest", &unregistered), nullptr);
    ASSERT_EQ(unregistered.size(), 1u);
    EXPECT_NE(unregistered[0].message.find("not registered"), std::string::npos);
}

TEST_F(DataAssetTest, FromJsonTypesAndCustomReaders) {
    Registry::DataFromJson<DataPlain>("DataPlain");
    auto d = Resources::LoadData<DataPlain>("DataPlain");
    ASSERT_NE(d, nullptr) << Joined(reported);
    EXPECT_EQ(d->title, "plain");
    EXPECT_EQ(d->weights, (std::vector<int>{1, 2, 3}));
    // Read as another layout, the from_json failure still names the file.
    AssetErrors errors;
    EXPECT_EQ(Resources::LoadData<DataPlain>("Notes", &errors), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].file, "data/Notes.json");

    // The reader returns true on success and the result of ctx.Error on refusal. A value that is
    // not a string becomes "" and fails the length test. For "3x", std::stoi takes the leading 3
    // and stops at the x; "ax" passes both tests and makes std::stoi throw.
    Registry::Register<Counter>("Counter").Custom("_Times", [](Counter& c, const Json& v, ReadContext& ctx) {
        std::string s = v.is_string() ? v.get<std::string>() : "";
        if (s.size() < 2 || s.back() != 'x') return ctx.Error("expected a count like \"3x\"");
        c._Times = std::stoi(s);
        return true;
    });
    AssetErrors parseErrors;
    // The JSON is given inline, so "templates/Inline.json" is only the name that errors carry; no
    // such file has to exist.
    auto good = ParseTemplate(Json::parse(R"({"components": [{"type": "Counter", "_Times": "3x"}]})"), "Inline",
                              "templates/Inline.json", false, parseErrors);
    ASSERT_NE(good, nullptr) << Joined(parseErrors);
    // The aliasing constructor makes a pointer to the root node that shares ownership of the whole
    // template, so the template lives as long as the node pointer does.
    GameObject* go = InstantiateNode(std::shared_ptr<const TemplateNode>(good, &good->root), nullptr);
    EXPECT_EQ(go->GetComponent<Counter>()->_Times, 3);
    auto bad = ParseTemplate(Json::parse(R"({"components": [{"type": "Counter", "_Times": 3}]})"), "Inline",
                             "templates/Inline.json", false, parseErrors);
    EXPECT_EQ(bad, nullptr);
    ASSERT_EQ(parseErrors.size(), 1u);
    EXPECT_EQ(parseErrors[0].ToString(), "templates/Inline.json: /components/0/_Times: expected a count like \"3x\"");
    // A reader that throws (std::stoi on "ax") becomes an error at its field.
    parseErrors.clear();
    // The counter sits one child down here, so the expected path also shows that child indexes are
    // put in front of the component's.
    EXPECT_EQ(ParseTemplate(Json::parse(R"({"children": [{"components": [{"type": "Counter", "_Times": "ax"}]}]})"),
                            "Inline", "templates/Inline.json", false, parseErrors),
              nullptr);
    ASSERT_EQ(parseErrors.size(), 1u);
    EXPECT_EQ(parseErrors[0].path, "/children/0/components/0/_Times");
    EXPECT_NE(parseErrors[0].message.find("could not be read"), std::string::npos);
}

// Value forms accepted and refused by the field readers.
TEST_F(DataAssetTest, FieldValueForms) {
    // Reads one value from JSON text into out, as the field "/v" of "f.json". The error list is
    // local, so only the first message is copied out. That copy is overwritten on each call, with
    // "" when there was no error, so err never keeps text from an earlier case.
    auto read = [](auto& out, const char* text, std::string* error = nullptr) {
        AssetErrors errors;
        ReadContext ctx;
        ctx.file = "f.json";
        ctx.path = "/v";
        ctx.errors = &errors;
        bool ok = Registry::Read(out, Json::parse(text), ctx);
        if (error) *error = errors.empty() ? "" : errors[0].message;
        return ok;
    };
    Vec2 v2;
    EXPECT_TRUE(read(v2, R"({"x": 1, "y": -2})"));
    EXPECT_EQ(v2, Vec2(1, -2));
    // Starts at 9 in each axis to show that a two-number array sets z to 0 and does not leave the
    // old value there.
    Vec3 v3{9, 9, 9};
    EXPECT_TRUE(read(v3, "[1, 2]"));
    EXPECT_EQ(v3, Vec3(1, 2, 0));
    Color c;
    // Three numbers give an opaque color: alpha becomes 1.
    EXPECT_TRUE(read(c, "[0.5, 0.25, 0]"));
    EXPECT_EQ(c, Color(0.5f, 0.25f, 0.f, 1.f));
    EXPECT_TRUE(read(c, R"({"a": 0.5})"));
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    // An enum field takes the number of its value as well as its name; Chase is 1.
    Mode m = Mode::Idle;
    EXPECT_TRUE(read(m, "1"));
    EXPECT_EQ(m, Mode::Chase);
    int i = 0;
    EXPECT_TRUE(read(i, "4.0"));  // integral floats are fine
    EXPECT_EQ(i, 4);
    double d = 0;
    EXPECT_TRUE(read(d, "7"));
    // The two accepted forms of a vector can be mixed within one array.
    std::vector<Vec2> pts;
    EXPECT_TRUE(read(pts, "[[0, 1], {\"x\": 2, \"y\": 3}]"));
    EXPECT_EQ(pts.size(), 2u);

    struct Bad {
        std::string text;
        std::string problem;
    };
    std::string err;
    // Nothing is rounded, converted or wrapped to fit: 3.5 keeps its fraction, "3" is text,
    // 3000000000 is above the int maximum of 2147483647, and true is not taken as 1.
    const Bad ints[] = {{"3.5", "expected an integer"}, {"\"3\"", "expected an integer, got a string"},
                        {"3000000000", "out of range"}, {"true", "expected an integer"}};
    for (auto& b : ints) {
        EXPECT_FALSE(read(i, b.text.c_str(), &err)) << b.text;
        EXPECT_NE(err.find(b.problem), std::string::npos) << b.text << " -> " << err;
    }
    unsigned u = 0;
    // A negative number is refused for an unsigned field, where a plain conversion would wrap it
    // to a huge value.
    EXPECT_FALSE(read(u, "-1", &err));
    EXPECT_FALSE(read(m, "\"Run\"", &err));
    EXPECT_NE(err.find("\"Run\" is not a value of Mode (Idle, Chase)"), std::string::npos) << err;
    EXPECT_FALSE(read(c, "\"#12345\"", &err));
    EXPECT_FALSE(read(v2, "[1, 2, 3]", &err));
    EXPECT_NE(err.find("2 numbers, got 3"), std::string::npos) << err;
    EXPECT_FALSE(read(v3, R"({"w": 1})", &err));
    bool flag = false;
    EXPECT_FALSE(read(flag, "1", &err));
    EXPECT_NE(err.find("expected a boolean, got an integer"), std::string::npos);
    // Object references need a tree.
    Ref<GameObject> r;
    EXPECT_FALSE(read(r, "\"#A\"", &err));
    EXPECT_FALSE(read(r, "\"A\"", &err));
    EXPECT_NE(err.find("expected an object reference"), std::string::npos);
}

TEST_F(DataAssetTest, AssetCheckReportsEveryBrokenFileAndRunsCrossChecks) {
    // DataTest.json loads without errors and has a "Laser" key but no "Missile", so its place
    // among the broken files below comes from this cross check alone.
    AssetChecks::Add("shell keys", [](AssetCheckContext& ctx) {
        auto d = Resources::LoadData<DataTest>("DataTest");
        if (!d || !d->_Keys.count("Missile")) ctx.Error("data/DataTest.json", "/_Keys", "no \"Missile\" entry");
    });
    Registry::DataFromJson<DataPlain>("DataPlain");
    AssetCheckReport report = CheckAllAssets();
    // The list of checks is shared by the whole process. It is emptied before the first
    // expectation, so this check cannot run in a later test.
    AssetChecks::Clear();
    // Notes.json is counted apart from the three typed files. These totals are exact, so adding or
    // removing a fixture file means changing them.
    EXPECT_EQ(report.dataFiles, 3);
    EXPECT_EQ(report.untypedData, 1);  // Notes.json
    EXPECT_EQ(report.templates, 14);
    EXPECT_EQ(report.scenes, 3);
    // A file may have several errors, as DataWrong.json does, so names are gathered in a set.
    // Comparing whole sets catches a good file reported by mistake as well as a broken one missed.
    std::set<std::string> files;
    for (auto& e : report.errors) files.insert(e.file);
    const std::set<std::string> expected = {
        "data/Broken/DataWrong.json",       "data/DataTest.json",
        "templates/Bad/BadRefs.json",       "templates/Bad/DanglingTemplate.json",
        "templates/Bad/CycleA.json",        "templates/Bad/CycleB.json",
        "templates/Bad/Deferred.json",      "templates/Bad/Malformed.json",     "templates/Bad/MissingFiles.json",
        "templates/Bad/UnknownComponent.json", "templates/Bad/UnknownField.json",
        "templates/Bad/WrongType.json",     "scenes/Broken.json"};
    EXPECT_EQ(files, expected) << Joined(report.errors);
    // Each line once, even where a broken data asset is reached through a template too.
    std::set<std::string> lines;
    for (auto& e : report.errors) EXPECT_TRUE(lines.insert(e.ToString()).second) << e.ToString();
    EXPECT_TRUE(lines.count("data/DataTest.json: /_Keys: no \"Missile\" entry"));
}

}  // namespace
