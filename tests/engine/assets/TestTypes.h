/*
 * Supplies sample asset types and a fixture for tests that load assets into engine objects. The
 * enum and the record serve as field types inside both a data asset and a component, and
 * RegisterTestTypes ties field names to member pointers in the registry. The fixture performs that
 * registration, points the asset system at the fixture folder and gathers reported errors in a
 * list. Counters and snapshot members sit beside the registered ones, so a test can see which
 * lifecycle callbacks ran and what they found.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace asset_test {

enum class Mode { Idle = 0, Chase = 1 };

struct Stats {
    int hp = 1;
    float armor = 0.f;
    std::vector<engine::Vec2> points;
};

struct DataTest : engine::DataAsset {
    int _Count = 0;
    double _Rate = 0;
    std::string _Title;
    std::vector<int> _Levels;
    Stats _Stats;
    std::map<std::string, int> _Keys;
    Mode _Mode = Mode::Idle;
    // Not registered as a field; it counts OnLoaded calls, so a test can tell a single load from a
    // repeated one.
    int loadedCalls = 0;
    void OnLoaded() override { ++loadedCalls; }
};

class TestGun : public engine::Component {
public:
    float _Speed = 0.f;
    // The two counters stay out of the registration below, where only _Speed is exposed.
    int awakeCount = 0;
    int startCount = 0;
    void Awake() override { ++awakeCount; }
    void Start() override { ++startCount; }
};

class TestShip : public engine::Component {
public:
    int _Hp = 1;
    float _Speed = 0.f;
    bool _Boss = false;
    std::string _Label;
    Mode _Mode = Mode::Idle;
    engine::Vec3 _Offset;
    engine::Color _Tint;
    std::vector<float> _Waves;
    Stats _Stats;
    engine::Ref<TestGun> _Gun;
    engine::Ref<engine::GameObject> _Muzzle;
    std::vector<engine::Ref<TestGun>> _Guns;
    engine::Ref<engine::GameObject> _Self;
    engine::TemplateRef _Shell;
    engine::SpriteRef _Sprite;
    engine::ClipRef _Clip;
    std::shared_ptr<const DataTest> _Data;

    // What Awake saw: the tree and its references must already be complete.
    bool awoken = false;
    std::string gunNameInAwake;
    bool muzzleInAwake = false;
    // Starts at -1 so that "Awake did not run" differs from "Awake saw no children", which gives
    // 0.
    int childCountInAwake = -1;
    void Awake() override {
        awoken = true;
        // The name is copied only through a set reference; an unset _Gun leaves the string empty
        // instead of being dereferenced.
        if (_Gun) gunNameInAwake = _Gun->gameObject()->name();
        muzzleInAwake = bool(_Muzzle);
        childCountInAwake = transform()->childCount();
    }
};

// Runs again from SetUp for each test, so one process registers the same names repeatedly. A new
// member needs a Field line here to be known to the registry by name.
inline void RegisterTestTypes() {
    using engine::Registry;
    Registry::Enum<Mode>("Mode", {{"Idle", Mode::Idle}, {"Chase", Mode::Chase}});
    Registry::Record<Stats>("Stats").Field("hp", &Stats::hp).Field("armor", &Stats::armor).Field("points", &Stats::points);
    Registry::Data<DataTest>("DataTest")
        .Field("_Count", &DataTest::_Count)
        .Field("_Rate", &DataTest::_Rate)
        .Field("_Title", &DataTest::_Title)
        .Field("_Levels", &DataTest::_Levels)
        .Field("_Stats", &DataTest::_Stats)
        .Field("_Keys", &DataTest::_Keys)
        .Field("_Mode", &DataTest::_Mode)
        .Folder("Broken/");
    Registry::Register<TestGun>("TestGun").Field("_Speed", &TestGun::_Speed);
    Registry::Register<TestShip>("TestShip")
        .Field("_Hp", &TestShip::_Hp)
        .Field("_Speed", &TestShip::_Speed)
        .Field("_Boss", &TestShip::_Boss)
        .Field("_Label", &TestShip::_Label)
        .Field("_Mode", &TestShip::_Mode)
        .Field("_Offset", &TestShip::_Offset)
        .Field("_Tint", &TestShip::_Tint)
        .Field("_Waves", &TestShip::_Waves)
        .Field("_Stats", &TestShip::_Stats)
        .Field("_Gun", &TestShip::_Gun)
        .Field("_Muzzle", &TestShip::_Muzzle)
        .Field("_Guns", &TestShip::_Guns)
        .Field("_Self", &TestShip::_Self)
        .Field("_Shell", &TestShip::_Shell)
        .Field("_Sprite", &TestShip::_Sprite)
        .Field("_Clip", &TestShip::_Clip)
        .Field("_Data", &TestShip::_Data);
}

inline std::string FixtureRoot() { return std::string(OV_SOURCE_DIR) + "/tests/fixtures/assets"; }

// A fresh world on the fixture asset root; errors reported without a list land in `reported`.
class AssetTest : public ovtest::WorldTest {
protected:
    void SetUp() override {
        ovtest::WorldTest::SetUp();
        RegisterTestTypes();
        engine::InitAssets(FixtureRoot());
        engine::Resources::SetErrorReporter([this](const engine::AssetError& e) { reported.push_back(e); });
    }
    void TearDown() override {
        // The reporter captured `this`, so it is cleared before the fixture dies; otherwise a
        // later error would be pushed into a destroyed list.
        engine::Resources::SetErrorReporter(nullptr);
        engine::Resources::SetRoot("");
        ovtest::WorldTest::TearDown();
    }
    engine::AssetErrors reported;
};

// Puts a newline after each error, the last included; an empty list gives an empty string.
inline std::string Joined(const engine::AssetErrors& errors) {
    std::string s;
    for (auto& e : errors) s += e.ToString() + "\n";
    return s;
}

}  // namespace asset_test
