#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <dirent.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "tests/engine/assets/TestTypes.h"

using namespace engine;
using namespace asset_test;

namespace {

class TemplateTest : public AssetTest {};

TEST_F(TemplateTest, InstantiateBuildsTreeFieldsAndInternalReferencesBeforeAwake) {
    GameObject* ship = Instantiate("Test/Ship");
    ASSERT_NE(ship, nullptr) << Joined(reported);
    EXPECT_TRUE(reported.empty()) << Joined(reported);

    EXPECT_EQ(ship->name(), "Ship");
    EXPECT_EQ(ship->tag(), "Player");
    EXPECT_EQ(ship->layer(), 8);
    EXPECT_EQ(ship->transform()->localPosition(), Vec3(1, 2, 0));
    EXPECT_FLOAT_EQ(ship->transform()->localEulerAngles().z, 90.f);
    EXPECT_EQ(ship->transform()->localScale(), Vec3(2, 2, 2));

    auto* s = ship->GetComponent<TestShip>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->_Hp, 12);
    EXPECT_FLOAT_EQ(s->_Speed, 2.5f);
    EXPECT_TRUE(s->_Boss);
    EXPECT_EQ(s->_Label, "craft");
    EXPECT_EQ(s->_Mode, Mode::Chase);
    EXPECT_EQ(s->_Offset, Vec3(0, 1, 2));
    EXPECT_FLOAT_EQ(s->_Tint.r, 1.f);
    EXPECT_NEAR(s->_Tint.a, 128.f / 255.f, 1e-6);
    EXPECT_EQ(s->_Waves, (std::vector<float>{0.5f, 1.f}));
    EXPECT_EQ(s->_Stats.hp, 4);
    ASSERT_EQ(s->_Stats.points.size(), 1u);
    EXPECT_EQ(s->_Stats.points[0], Vec2(0, 1));
    EXPECT_EQ(s->_Shell.path(), "Test/Shell");
    EXPECT_EQ(s->_Sprite.path(), "Test/ship");
    EXPECT_EQ(s->_Clip.path(), "Test/shot");
    ASSERT_NE(s->_Data, nullptr);
    EXPECT_EQ(s->_Data->_Title, "Orbit");

    // Internal references point into this very tree, and were there when Awake ran.
    Transform* gunT = ship->transform()->Find("Body/Gun");
    ASSERT_NE(gunT, nullptr);
    EXPECT_EQ(s->_Gun.get(), gunT->gameObject()->GetComponent<TestGun>());
    EXPECT_EQ(s->_Muzzle.get(), ship->transform()->Find("Body/Gun/Muzzle")->gameObject());
    EXPECT_EQ(s->_Self.get(), ship);
    ASSERT_EQ(s->_Guns.size(), 2u);
    EXPECT_EQ(s->_Guns[1]->gameObject()->name(), "Gun2");
    EXPECT_TRUE(s->awoken);
    EXPECT_EQ(s->gunNameInAwake, "Gun");
    EXPECT_TRUE(s->muzzleInAwake);
    EXPECT_EQ(s->childCountInAwake, 1);
    EXPECT_EQ(s->_Gun->awakeCount, 1);

    // Active and enabled flags from the file.
    EXPECT_FALSE(s->_Muzzle->activeSelf());
    EXPECT_FALSE(s->_Guns[1]->enabled());
    EXPECT_FLOAT_EQ(s->_Guns[1]->_Speed, 4.f);

    // Every object remembers its node.
    ASSERT_NE(ship->templateNode(), nullptr);
    EXPECT_EQ(gunT->gameObject()->templateNode()->PathFromRoot(), "Body/Gun");

    // A referenced template instantiates through its handle, under a parent.
    GameObject* shell = s->_Shell.Instantiate(ship->transform());
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->name(), "Shell");
    EXPECT_EQ(shell->transform()->parent(), ship->transform());
    EXPECT_FLOAT_EQ(shell->GetComponent<TestGun>()->_Speed, 9.f);
}

TEST_F(TemplateTest, CloneRebuildsFromTemplateNodeNotFromRuntimeState) {
    GameObject* ship = Instantiate("Test/Ship");
    ASSERT_NE(ship, nullptr);
    auto* s = ship->GetComponent<TestShip>();
    s->_Hp = 99;
    ship->SetName("Renamed");
    ship->transform()->SetLocalPosition({5, 5, 0});
    GameObject::Create("Extra", ship->transform());

    GameObject* parent = GameObject::Create("Holder");
    GameObject* clone = Instantiate(ship, parent->transform());
    ASSERT_NE(clone, nullptr) << Joined(reported);
    EXPECT_NE(clone, ship);
    EXPECT_EQ(clone->transform()->parent(), parent->transform());
    EXPECT_EQ(clone->name(), "Ship");
    EXPECT_EQ(clone->transform()->localPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(clone->transform()->childCount(), 1);  // "Extra" was a runtime change
    auto* cs = clone->GetComponent<TestShip>();
    EXPECT_EQ(cs->_Hp, 12);
    // References in the clone point into the clone.
    EXPECT_EQ(cs->_Gun.get(), clone->transform()->Find("Body/Gun")->gameObject()->GetComponent<TestGun>());
    EXPECT_NE(cs->_Gun.get(), s->_Gun.get());
    EXPECT_EQ(cs->_Self.get(), clone);
    EXPECT_TRUE(cs->awoken);

    // Cloning a part of a tree rebuilds that subtree; a clone of a clone still works.
    GameObject* body = Instantiate(ship->transform()->Find("Body")->gameObject());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->name(), "Body");
    EXPECT_NE(body->transform()->Find("Gun/Muzzle"), nullptr);
    EXPECT_NE(Instantiate(clone), nullptr);
    EXPECT_TRUE(reported.empty()) << Joined(reported);

    // An object made in code has no template node: a clear error, no object.
    GameObject* plain = GameObject::Create("Plain");
    AssetErrors errors;
    EXPECT_EQ(Instantiate(plain, nullptr, &errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("\"Plain\" was not made from a template"), std::string::npos);
    EXPECT_EQ(Instantiate(static_cast<const GameObject*>(nullptr)), nullptr);
}

// Objects built from a checked template get their own copies of the checked values, and a type
// registered again after the check is built by its new description.
TEST_F(TemplateTest, BuildsCopyCheckedValuesAndFollowTheCurrentRegistration) {
    GameObject* first = Instantiate("Test/Ship");
    ASSERT_NE(first, nullptr) << Joined(reported);
    auto* a = first->GetComponent<TestShip>();
    a->_Label = "changed";
    a->_Waves.push_back(7.f);
    a->_Stats.points.clear();
    GameObject* second = Instantiate("Test/Ship");
    ASSERT_NE(second, nullptr) << Joined(reported);
    auto* b = second->GetComponent<TestShip>();
    EXPECT_EQ(b->_Label, "craft");
    EXPECT_EQ(b->_Waves, (std::vector<float>{0.5f, 1.f}));
    ASSERT_EQ(b->_Stats.points.size(), 1u);
    EXPECT_EQ(b->_Shell.path(), "Test/Shell");
    EXPECT_EQ(b->_Self.get(), second);
    EXPECT_TRUE(reported.empty()) << Joined(reported);

    // "_Hp" now goes through a reader of its own; the other keys are no longer known.
    Registry::Register<TestShip>("TestShip").Custom("_Hp", [](TestShip& t, const Json& v, ReadContext&) {
        t._Hp = 2 * v.get<int>();
        return true;
    });
    GameObject* third = Instantiate("Test/Ship");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetComponent<TestShip>()->_Hp, 24);
    bool unknown = false;
    for (auto& e : reported) unknown |= e.message == "unknown field \"_Speed\" for TestShip";
    EXPECT_TRUE(unknown) << Joined(reported);
}

TEST_F(TemplateTest, ClonedSubtreeReferenceOutsideIsLeftEmptyWithError) {
    // "Hud" refers to objects under another root of its scene: a copy of "Hud" alone cannot.
    SceneManager::LoadSceneNow("Main");
    GameObject* hud = GameObject::Find("Hud");
    ASSERT_NE(hud, nullptr);
    AssetErrors errors;
    GameObject* copy = Instantiate(hud, nullptr, &errors);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->GetComponent<TestShip>()->_Gun);
    ASSERT_EQ(errors.size(), 2u) << Joined(errors);
    EXPECT_EQ(errors[0].file, "scenes/Main.json");
    EXPECT_EQ(errors[0].path, "/objects/1/components/0/_Gun");
    EXPECT_NE(errors[0].message.find("outside"), std::string::npos);
}

TEST_F(TemplateTest, NestedTemplatesAreSeparateTreesWithOverrides) {
    GameObject* fleet = Instantiate("Test/Fleet");
    ASSERT_NE(fleet, nullptr) << Joined(reported);
    EXPECT_TRUE(reported.empty()) << Joined(reported);
    ASSERT_EQ(fleet->transform()->childCount(), 3);
    GameObject* lead = fleet->transform()->GetChild(0)->gameObject();
    GameObject* second = fleet->transform()->GetChild(1)->gameObject();
    GameObject* escort = fleet->transform()->GetChild(2)->gameObject();
    EXPECT_EQ(lead->name(), "Lead");
    EXPECT_EQ(lead->tag(), "Player");  // kept from the nested template
    EXPECT_EQ(lead->transform()->localPosition(), Vec3(5, 0, 0));
    EXPECT_EQ(lead->transform()->localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(second->name(), "Ship");
    EXPECT_FALSE(second->activeSelf());
    // Each instance's own references stay inside that instance.
    auto* a = lead->GetComponent<TestShip>();
    auto* b = second->GetComponent<TestShip>();
    EXPECT_EQ(a->_Gun->gameObject()->transform()->root(), fleet->transform());
    EXPECT_TRUE(a->_Gun->gameObject()->transform()->IsChildOf(lead->transform()));
    EXPECT_TRUE(b->_Gun->gameObject()->transform()->IsChildOf(second->transform()));
    // Components and children added on the instance node; outer references to instances.
    EXPECT_EQ(escort->GetComponents<TestGun>().size(), 2u);
    EXPECT_NE(escort->transform()->Find("Tail"), nullptr);
    auto* f = fleet->GetComponent<TestShip>();
    EXPECT_EQ(f->_Muzzle.get(), lead);
    EXPECT_FLOAT_EQ(f->_Gun->_Speed, 9.f);
    // A clone of an instance keeps the overrides of its node.
    GameObject* leadCopy = Instantiate(lead);
    ASSERT_NE(leadCopy, nullptr);
    EXPECT_EQ(leadCopy->name(), "Lead");
    EXPECT_EQ(leadCopy->transform()->localPosition(), Vec3(5, 0, 0));
    EXPECT_TRUE(leadCopy->GetComponent<TestShip>()->_Gun->gameObject()->transform()->IsChildOf(leadCopy->transform()));

    AssetErrors errors;
    EXPECT_EQ(Instantiate("Bad/CycleA", nullptr, &errors), nullptr);
    bool cycle = false;
    for (auto& e : errors) cycle |= e.message.find("contains itself") != std::string::npos;
    EXPECT_TRUE(cycle) << Joined(errors);
}

// What one load learns of the files (which files exist) serves that load only: each file counts as
// one read, a broken one names itself, and a later load sees the files as they are then.
TEST_F(TemplateTest, FilesReadAheadServeOnlyTheirOwnLoad) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("ov_nested_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "templates" / "P");
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(root / "templates" / "P" / (std::string(name) + ".json"), std::ios::trunc) << text;
    };
    write("Outer", R"({"name": "Outer", "components": [{"type": "TestGun", "template": "P/Side"}],
                       "children": [{"template": "P/Mid"}, {"template": "P/Mid"}, {"template": "P/Broken"}]})");
    write("Mid", R"({"name": "Mid", "children": [{"template": "P/Leaf"}]})");
    write("Leaf", R"({"name": "Leaf"})");
    write("Broken", R"({"name": "Broken", )");
    write("Side", R"({"name": "Old"})");
    Resources::SetRoot(root.string());

    const int reads = Resources::FileReadCount();
    AssetErrors errors;
    EXPECT_EQ(Resources::LoadTemplate("P/Outer", &errors), nullptr);
    EXPECT_EQ(Resources::FileReadCount(), reads + 4);  // Outer, Mid, Leaf, Broken; Side is never loaded
    bool broken = false, side = false;
    for (auto& e : errors) {
        broken |= e.file == "templates/P/Broken.json" && e.message.find("malformed JSON") != std::string::npos;
        side |= e.file == "templates/P/Outer.json" && e.path == "/components/0/template";
    }
    EXPECT_TRUE(broken) << Joined(errors);
    EXPECT_TRUE(side) << Joined(errors);
    ASSERT_NE(Resources::LoadTemplate("P/Mid"), nullptr);  // loaded with Outer: cached
    EXPECT_EQ(Resources::FileReadCount(), reads + 4);

    write("Side", R"({"name": "New"})");
    auto fresh = Resources::LoadTemplate("P/Side");
    ASSERT_NE(fresh, nullptr) << Joined(reported);
    EXPECT_EQ(fresh->root.name, "New");

    // Files found missing during one load are looked for again by the next.
    write("Pic", R"({"name": "Pic", "components": [{"type": "TestShip", "_Sprite": "P/pic"}]})");
    AssetErrors missing;
    EXPECT_EQ(Resources::LoadTemplate("P/Pic", &missing), nullptr);
    ASSERT_EQ(missing.size(), 1u) << Joined(missing);
    EXPECT_NE(missing[0].message.find("missing sprite \"P/pic\""), std::string::npos) << Joined(missing);
    fs::create_directories(root / "sprites" / "P");
    std::ofstream(root / "sprites" / "P" / "pic.svg") << "<svg xmlns='http://www.w3.org/2000/svg'/>";
    Resources::ClearCache();
    AssetErrors none;
    EXPECT_NE(Resources::LoadTemplate("P/Pic", &none), nullptr) << Joined(none);
    fs::remove_all(root);
}

// While a tree loads, the files it names are looked up in one listing of their folder: every kind
// of entry answers as the file system would (links followed, only regular files are sprites), and a
// sprite's meta file is found or not found the same way.
TEST_F(TemplateTest, FoldersListedDuringALoadAnswerAsTheFileSystem) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("ov_listed_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path pics = root / "sprites" / "L";
    fs::create_directories(pics);
    fs::create_directories(root / "templates");
    const char* svg = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='2'/>";
    std::ofstream(pics / "plain.svg") << svg;
    std::ofstream(pics / "meta.svg") << svg;
    std::ofstream(pics / "meta.json") << R"({"pivot": [0, 1]})";
    fs::create_symlink("plain.svg", pics / "link.svg");
    fs::create_symlink("gone.svg", pics / "dangling.svg");
    fs::create_directories(pics / "folder.svg");
    ASSERT_EQ(::mkfifo((pics / "pipe.svg").c_str(), 0600), 0);
    Resources::SetRoot(root.string());

    const struct {
        const char* name;
        Resources::FileKind kind;
    } cases[] = {{"plain", Resources::FileKind::Regular},  {"meta", Resources::FileKind::Regular},
                 {"link", Resources::FileKind::Regular},   {"dangling", Resources::FileKind::None},
                 {"folder", Resources::FileKind::Other},   {"pipe", Resources::FileKind::Other},
                 {"missing", Resources::FileKind::None}};
    // Outside a load each answer comes from the file system; one tree then names them all.
    std::string children;
    for (const auto& c : cases) {
        const std::string sprite = std::string("L/") + c.name;
        EXPECT_EQ(Resources::Probe(Resources::FilePath("sprites", sprite, ".svg")), c.kind) << c.name;
        children += std::string(children.empty() ? "" : ", ") +
                    R"({"components": [{"type": "TestShip", "_Sprite": ")" + sprite + R"("}]})";
    }
    std::ofstream(root / "templates" / "All.json") << R"({"name": "All", "children": [)" << children << "]}";
    AssetErrors errors;
    EXPECT_EQ(Resources::LoadTemplate("All", &errors), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string missing = std::string("missing sprite \"L/") + c.name + "\"";
        int named = 0;
        for (const auto& e : errors) named += e.message.find(missing) != std::string::npos;
        EXPECT_EQ(named, c.kind == Resources::FileKind::Regular ? 0 : 1) << Joined(errors);
        if (c.kind != Resources::FileKind::Regular) continue;
        const auto sprite = SpriteLibrary::Get(std::string("L/") + c.name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->rect.width, 4.f);
        EXPECT_EQ(sprite->pivot.y, std::string(c.name) == "meta" ? 1.f : 0.5f);
    }
    SpriteLibrary::Clear();

    // A folder that may be passed through but not listed still gives its files, each looked up
    // alone (checked as an ordinary user: the superuser may list anything).
    const fs::path hidden = root / "sprites" / "H";
    fs::create_directories(hidden);
    for (const char* name : {"a.svg", "b.svg"}) std::ofstream(hidden / name) << svg;
    std::ofstream(root / "templates" / "Hidden.json")
        << R"({"name": "H", "children": [{"components": [{"type": "TestShip", "_Sprite": "H/a"}]},
                                          {"components": [{"type": "TestShip", "_Sprite": "H/b"}]}]})";
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (!e.is_symlink())
            fs::permissions(e.path(), fs::perms::others_read | (e.is_directory() ? fs::perms::others_exec : fs::perms::none),
                            fs::perm_options::add);
    fs::permissions(root, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(hidden, fs::perms::owner_write | fs::perms::owner_exec | fs::perms::others_exec);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(77);
        if (::opendir(hidden.c_str())) ::_exit(77);  // still listable: nothing to check here
        AssetErrors hiddenErrors;
        const bool loaded = Resources::LoadTemplate("Hidden", &hiddenErrors) && hiddenErrors.empty();
        std::fprintf(stderr, "%s", Joined(hiddenErrors).c_str());
        ::_exit(loaded ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    fs::permissions(hidden, fs::perms::owner_all);
    fs::remove_all(root);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no user who cannot list the folder";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Each broken file: the error names the file, the JSON path and the problem; nothing is built.
TEST_F(TemplateTest, BrokenTemplatesReportFilePathAndProblem) {
    struct Case {
        const char* path;
        const char* jsonPath;
        const char* problem;
    };
    const Case cases[] = {
        {"Bad/Malformed", "", "malformed JSON"},
        {"Bad/WrongType", "/children/1/components/0/_Speed", "expected a number, got a string"},
        {"Bad/UnknownComponent", "/components/1/type", "unknown component type \"NoSuchComponent\""},
        {"Bad/UnknownField", "/components/0/_Sped", "unknown field \"_Sped\" for TestGun"},
        {"Bad/DanglingTemplate", "/components/0/_Shell", "missing template \"Test/Missing\""},
        {"Bad/BadRefs", "/components/0/_Muzzle", "no object \"Nope\" in this template"},
        {"Bad/BadRefs", "/components/0/_Gun", "object \"Plain\" has no component TestGun"},
        {"Bad/MissingFiles", "/components/0/_Sprite", "missing sprite \"Test/none\""},
        {"Bad/MissingFiles", "/components/0/_Data", "data asset \"Broken/DataWrong\" (DataTest) could not be loaded"},
        {"Nope/Absent", "", "file not found"},
        {"../scenes/Main", "", "\"..\" segment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        AssetErrors errors;
        const std::size_t before = World::ObjectCount();
        EXPECT_EQ(Instantiate(c.path, nullptr, &errors), nullptr);
        EXPECT_EQ(World::ObjectCount(), before);
        bool found = false;
        for (auto& e : errors)
            found |= e.file == "templates/" + std::string(c.path) + ".json" && e.path == c.jsonPath &&
                     e.message.find(c.problem) != std::string::npos;
        EXPECT_TRUE(found) << Joined(errors);
    }
    // The one-line form a player's log or assetcheck shows.
    AssetErrors errors;
    Resources::LoadTemplate("Bad/WrongType", &errors);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].ToString(),
              "templates/Bad/WrongType.json: /children/1/components/0/_Speed: expected a number, got a string");
    // Without an error list the errors go to the reporter, once per failed file.
    Resources::ClearCache();
    Instantiate("Bad/UnknownField");
    Instantiate("Bad/UnknownField");
    EXPECT_EQ(reported.size(), 1u) << Joined(reported);
}

// A deferred part is left out of the build and comes in after the frame's starts (or at once when
// asked for): at its place among its siblings, awoken and started once, with its own references.
TEST_F(TemplateTest, DeferredPartsAreBuiltLaterInPlaceAndOnce) {
    auto names = [](GameObject* go) {
        std::string s;
        for (auto* c : go->transform()->children()) s += c->gameObject()->name() + " ";
        return s;
    };
    GameObject* holder = Instantiate("Test/Deferred");
    ASSERT_NE(holder, nullptr) << Joined(reported);
    EXPECT_EQ(names(holder), "First Last ");
    EXPECT_TRUE(HasDeferred());

    int calls = 0, startsSeen = -1, goneCalls = 0;
    WhenDeferredBuilt(holder->GetComponent<TestGun>(), [&] {
        ++calls;
        Transform* later = holder->transform()->Find("Later");
        startsSeen = later ? later->gameObject()->GetComponent<TestGun>()->startCount : -1;
    });
    GameObject* gone = GameObject::Create("Gone");
    WhenDeferredBuilt(gone->transform(), [&] { ++goneCalls; });
    DestroyImmediate(gone);

    Step(1);
    EXPECT_FALSE(HasDeferred());
    EXPECT_EQ(names(holder), "First Later Last Ship ");
    GameObject* later = holder->transform()->Find("Later")->gameObject();
    auto* gun = later->GetComponent<TestGun>();
    EXPECT_FLOAT_EQ(gun->_Speed, 9.f);
    EXPECT_EQ(later->tag(), "Shell");
    EXPECT_EQ(later->transform()->localPosition(), Vec3(3, 0, 0));
    EXPECT_NE(later->transform()->Find("Extra"), nullptr);
    auto* ship = holder->transform()->Find("Ship")->gameObject()->GetComponent<TestShip>();
    ASSERT_NE(ship, nullptr);
    EXPECT_TRUE(ship->awoken);
    EXPECT_TRUE(ship->_Gun->gameObject()->transform()->IsChildOf(ship->transform()));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(startsSeen, 0);  // called before the part's Start
    EXPECT_EQ(goneCalls, 0);
    EXPECT_EQ(gun->startCount, 1);  // started in the frame it was built

    // Nothing is built twice; with nothing waiting a call comes at once.
    EXPECT_EQ(BuildDeferred(), 0);
    Step(2);
    EXPECT_EQ(names(holder), "First Later Last Ship ");
    EXPECT_EQ(gun->awakeCount, 1);
    EXPECT_EQ(gun->startCount, 1);
    WhenDeferredBuilt(gun, [&] { ++calls; });
    EXPECT_EQ(calls, 2);

    // A copy of a built part is built whole at once; a copy of the holder defers its parts again.
    GameObject* copy = Instantiate(later);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->transform()->Find("Extra"), nullptr);
    EXPECT_FLOAT_EQ(copy->GetComponent<TestGun>()->_Speed, 9.f);
    EXPECT_FALSE(HasDeferred());
    GameObject* again = Instantiate(holder);
    EXPECT_EQ(names(again), "First Last ");
    // Asked for at once (a screen request): built, awoken and started before any frame.
    EXPECT_EQ(BuildDeferred(), 2);
    EXPECT_EQ(names(again), "First Later Last Ship ");
    EXPECT_EQ(again->transform()->Find("Later")->gameObject()->GetComponent<TestGun>()->startCount, 1);

    // A part whose parent went first is dropped.
    GameObject* dropped = Instantiate("Test/Deferred");
    DestroyImmediate(dropped);
    EXPECT_EQ(BuildDeferred(), 0);
    EXPECT_FALSE(HasDeferred());
    EXPECT_TRUE(reported.empty()) << Joined(reported);

    // Only a nested template below another object can be deferred, and it must exist.
    AssetErrors errors;
    EXPECT_EQ(Instantiate("Bad/Deferred", nullptr, &errors), nullptr);
    std::string paths;
    for (auto& e : errors) paths += e.path + " ";
    EXPECT_EQ(paths, "/deferred /children/0/deferred /children/1/template ") << Joined(errors);
}

TEST_F(TemplateTest, DeferredRootsOfASceneComeAfterTheRootBeforeThem) {
    auto names = [](Scene* sc) {
        std::string s;
        for (auto* go : sc->rootObjects()) s += go->name() + " ";
        return s;
    };
    Scene* sc = SceneManager::LoadSceneNow("Deferred");
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(names(sc), "Copy First Last ");
    // A root before them goes first (a service's copy giving way): they still follow their neighbour.
    DestroyImmediate(sc->rootObjects()[0]);
    Step(1);
    EXPECT_EQ(names(sc), "First Later Ship Last ");
    GameObject* later = sc->rootObjects()[1];
    EXPECT_EQ(later->tag(), "Shell");
    EXPECT_EQ(later->GetComponent<TestGun>()->startCount, 1);
    EXPECT_TRUE(sc->rootObjects()[2]->GetComponent<TestShip>()->awoken);
    EXPECT_FALSE(HasDeferred());

    // The scene goes before its parts are built: they are dropped.
    SceneManager::LoadSceneNow("Deferred");
    SceneManager::LoadSceneNow("Main");
    EXPECT_EQ(BuildDeferred(), 0);
    EXPECT_FALSE(HasDeferred());
    EXPECT_TRUE(reported.empty()) << Joined(reported);
}

TEST_F(TemplateTest, SceneLoadsThroughSceneManager) {
    int loaded = 0;
    SceneManager::AddSceneLoadedListener([&](Scene& sc, LoadSceneMode) {
        if (sc.name() == "Main") ++loaded;
    });
    SceneManager::LoadScene("Main");
    Step(1);
    Scene* sc = SceneManager::GetSceneByName("Main");
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(loaded, 1);
    ASSERT_EQ(sc->rootObjects().size(), 2u);
    EXPECT_EQ(sc->rootObjects()[0]->name(), "World");
    GameObject* hud = sc->rootObjects()[1];
    EXPECT_EQ(hud->tag(), "UI");
    auto* s = hud->GetComponent<TestShip>();
    ASSERT_NE(s, nullptr);
    // References across the scene's roots, resolved before Awake.
    EXPECT_EQ(s->gunNameInAwake, "Gun");
    EXPECT_EQ(s->_Muzzle.get(), sc->rootObjects()[0]);
    EXPECT_FLOAT_EQ(s->_Gun->_Speed, 7.f);
    EXPECT_TRUE(reported.empty()) << Joined(reported);

    // A broken or missing scene: errors reported, the frame loop carries on.
    SceneManager::LoadScene("Broken");
    Step(1);
    EXPECT_FALSE(reported.empty());
    EXPECT_EQ(reported[0].file, "scenes/Broken.json");
    EXPECT_EQ(reported[0].path, "/objects/0/components/0/_Gun");
    reported.clear();
    SceneManager::LoadScene("NoSuchScene");
    Step(2);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].message.find("file not found"), std::string::npos);
}

}  // namespace
