/*
 * Tests the moving background against a real GameController: scrolling layers, object events,
 * stage scenery, boss zoom and tilt, and finally the authored template. The fixture builds the
 * save and a controller with seven stages; each test adds the components it needs, then changes
 * stage through the save and a Retry, or sends boss events. Time passes in stepped frames of 1/60
 * s, so expected values follow from speed, duration and frame count. Where several objects must
 * start together, they are built inside a world batch.
 */
#include <any>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/base/ActionBase.h"
#include "game/base/ObjectEvent.h"
#include "game/data/DataGame.h"
#include "game/data/DataLevelDesign.h"
#include "game/flow/GameController.h"
#include "game/flow/IdentificationManager.h"
#include "game/flow/OuterScreenSetter.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveManagerComponent.h"
#include "game/background/BgAction.h"
#include "game/background/BgScroller.h"
#include "game/background/BgSetter.h"
#include "game/background/CameraZoom.h"
#include "game/tables/WeaponManagerComponent.h"
#include "tests/support/GameTestWorld.h"

using App::BgAction;
using App::BgScroller;
using App::BgSetter;
using App::CameraZoom;
using App::GameController;
using App::GameEvent;
using App::GameStatus;
using engine::GameObject;
using engine::SpriteRenderer;

namespace {

// Length of one stepped frame, used to work out how far the zoom moves in a single Step(1).
constexpr float kDt = 1.f / 60.f;

// A "Game" scene in miniature: save, controller (7 stages) and whatever the test adds.
class BackgroundTest : public ovtest::GameWorldTest {
protected:
    // The save manager comes first, because the stored stage has to be in the save before the
    // controller exists. The data assets are attached before the first frame is stepped.
    void MakeController(int storedStage = 0) {
        auto* services = GameObject::Create("Services");
        services->AddComponent<App::WeaponManagerComponent>();
        services->AddComponent<App::SaveManagerComponent>();
        save = App::SaveManager::Instance();
        ASSERT_NE(save, nullptr);
        save->Game().ProgressStageIndex = storedStage;
        auto* go = GameObject::Create("GameController");
        go->AddComponent<App::IdentificationManager>();
        gc = go->AddComponent<GameController>();
        gc->_Asset = std::make_shared<App::DataGame>();
        auto design = std::make_shared<App::DataLevelDesign>();
        // One entry for each stage, so indices 0 to 6 can be played.
        design->LevelDesign.resize(7);
        gc->_AssetLevelDesign = design;
    }
    // The next play starts at `stage` (as after a clear): Retry, then Init one frame later.
    void GoToStage(int stage) {
        save->Game().ProgressStageIndex = stage;
        gc->SendStatus(GameStatus::Retry);
        Step(2);
        // Stops here if the controller did not take the stage, so that the failure is not mistaken
        // for a fault in the scenery. ASSERT leaves only this helper, not the calling test.
        ASSERT_EQ(gc->StageIndex(), stage);
    }

    // Both pointers are null until MakeController() has run.
    App::SaveManager* save = nullptr;
    GameController* gc = nullptr;
};

// ---- scrolling layers ----

TEST(BgScrollerAdvance, WrapsIntoTheUnitRange) {
    struct Case {
        float v, step, expect;
    } cases[] = {
        {0.2f, 0.3f, 0.5f},    // plain step
        {0.9f, 0.2f, 0.1f},    // past 1 wraps
        {0.5f, 0.5f, 0.f},     // exactly 1 is 0
        {0.1f, -0.3f, 0.8f},   // backwards wraps too
        {0.25f, 3.5f, 0.75f},  // several turns in one step
        {0.f, NAN, 0.f},       // a broken speed never leaves the range
    };
    for (const Case& c : cases) {
        float got = BgScroller::Advance(c.v, c.step);
        // Comparisons with NaN are false, so a NaN result would fail this check and both range
        // checks below.
        EXPECT_NEAR(got, c.expect, 1e-5f) << c.v << " + " << c.step;
        EXPECT_GE(got, 0.f);
        EXPECT_LE(got, 1.f);
    }
}

TEST_F(BackgroundTest, ScrollerDrivesItsOwnMaterialAndSlowsDownFromGameOverToInit) {
    MakeController();
    // One material for both layers on purpose: without a copy for each, the two scrollers would
    // overwrite each other's values.
    auto shared = std::make_shared<engine::Material>(engine::Material::Kind::ScrollTexture);
    auto make = [&](const char* name) {
        auto* go = GameObject::Create(name);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(engine::SpriteLibrary::White());
        sr->SetMaterial(shared);
        auto* s = go->AddComponent<BgScroller>();
        return std::pair{sr, s};
    };
    // The fields below are set while the batch is open, so they are in place when the layers
    // start.
    engine::World::BeginBatch();
    auto* root = GameObject::Create("Layers");
    auto [srA, a] = make("A");
    auto [srB, b] = make("B");
    srA->transform()->SetParent(root->transform());
    srB->transform()->SetParent(root->transform());
    // The two movements end up in different material values: _Speed drives _OffsetX and _OffsetY,
    // while _Scroll and _ScrollSlow drive _ScrollX and _ScrollY.
    a->_Speed = {0.6f, 0.f};
    a->_Scroll = {0.f, 0.3f};
    a->_ScrollSlow = {0.f, 0.06f};
    a->_Alpha = 0.4f;
    engine::World::EndBatch(root);
    Step(1);  // Start (controller: Init)

    // Each layer got a material of its own; the shared one is untouched.
    ASSERT_NE(srA->material(), shared);
    ASSERT_NE(srA->material(), srB->material());
    // Fetched only after the first step, since the scroller swaps in its own material; a reference
    // taken earlier would watch the shared one.
    engine::Material& m = *srA->material();
    EXPECT_FLOAT_EQ(m.GetFloat("_Alpha"), 0.4f);
    EXPECT_FLOAT_EQ(srB->material()->GetFloat("_Alpha"), 1.f);

    // Start values are read rather than taken as 0, because the first frame may already have moved
    // the layer.
    const float y0 = m.GetFloat("_ScrollY"), x0 = m.GetFloat("_OffsetX");
    Step(60);  // one second of play speed
    EXPECT_NEAR(m.GetFloat("_ScrollY"), y0 + 0.3f, 1e-3f);
    // The expected value goes through Advance() as well, so the comparison holds even where the
    // offset wraps past 1.
    EXPECT_NEAR(m.GetFloat("_OffsetX"), BgScroller::Advance(x0, 0.6f), 1e-3f);
    EXPECT_FLOAT_EQ(m.GetFloat("_OffsetY"), 0.f);
    EXPECT_FLOAT_EQ(m.GetFloat("_ScrollX"), 0.f);

    gc->SendStatus(GameStatus::GameOver);
    // The speed changes inside SendStatus(), before any frame is stepped, and without a gradual
    // slow-down.
    EXPECT_FLOAT_EQ(a->ScrollSpeed().y, 0.06f);
    float y1 = m.GetFloat("_ScrollY");
    float ox1 = m.GetFloat("_OffsetX");
    Step(60);
    EXPECT_NEAR(m.GetFloat("_ScrollY"), BgScroller::Advance(y1, 0.06f), 1e-3f);
    // The drift keeps its speed whatever the status.
    EXPECT_NEAR(m.GetFloat("_OffsetX"), BgScroller::Advance(ox1, 0.6f), 1e-3f);

    gc->SendStatus(GameStatus::Init);
    EXPECT_FLOAT_EQ(a->ScrollSpeed().y, 0.3f);

    // Many seconds later everything is still inside [0, 1].
    Step(600);
    // 600 frames are 10 s: at 0.6 per second the offset makes six full turns and at 0.3 the scroll
    // makes three, so both have wrapped several times.
    for (const char* p : {"_OffsetX", "_OffsetY", "_ScrollX", "_ScrollY"}) {
        EXPECT_GE(m.GetFloat(p), 0.f) << p;
        EXPECT_LE(m.GetFloat(p), 1.f) << p;
    }
}

// With neither a controller nor a material given, the scroller creates a scrolling material itself
// and uses _Scroll: 30 frames at 0.5 per second move it by 0.25.
TEST_F(BackgroundTest, ScrollerWithoutControllerScrollsAtPlaySpeed) {
    auto* go = GameObject::Create("Solo");
    auto* sr = go->AddComponent<SpriteRenderer>();
    auto* s = go->AddComponent<BgScroller>();
    s->_Scroll = {0.f, 0.5f};
    Step(1);
    ASSERT_NE(sr->material(), nullptr);
    EXPECT_EQ(sr->material()->kind(), engine::Material::Kind::ScrollTexture);
    const float y0 = sr->material()->GetFloat("_ScrollY");
    Step(30);
    EXPECT_NEAR(sr->material()->GetFloat("_ScrollY"), y0 + 0.25f, 1e-3f);
}

// ---- object events ----

struct ValueProbe : engine::Component, Utility::IRecieveEventObject {
    // Shared by all the probes of a test, so the order of entries is the order of delivery. It
    // must be set before an event is sent, because it is used without a check.
    std::vector<float>* log = nullptr;
    // Added to the value received, so one number tells both receiver and value: 30.5 is the probe
    // tagged 30 receiving 0.5.
    float tagValue = 0.f;
    void OnRecieveEvent(const std::any& v) override {
        // The cast succeeds only for an exact float; any other type is left out of the log.
        if (auto* f = std::any_cast<float>(&v)) log->push_back(tagValue + *f);
    }
};
// Counterpart for events that carry no value; it can only count them.
struct BareProbe : engine::Component, Utility::IReceiveEvent {
    int count = 0;
    void OnReceiveEvent() override { ++count; }
};

TEST_F(BackgroundTest, SendEventStopsAtTheFirstObjectsWithReceiversOnEachBranch) {
    // root
    //   A (two receivers)     -> both get it
    //     A1 (receiver)       -> not reached: A has receivers
    //   B (none)
    //     B1 (receiver)       -> reached through B
    //     B2 (none)
    //       B21 (receiver)    -> reached through B2
    //   C (inactive, receiver) -> reached as well
    std::vector<float> log;
    auto* root = GameObject::Create("root");
    auto node = [&](const char* name, GameObject* parent, int receivers, float tag) {
        auto* go = GameObject::Create(name, parent->transform());
        for (int i = 0; i < receivers; ++i) {
            auto* p = go->AddComponent<ValueProbe>();
            p->log = &log;
            // Receivers on the same object get successive tags, so A's two are 10 and 11 and can
            // be told apart in the log.
            p->tagValue = tag + float(i);
            // Each value probe has a bare one beside it, so both kinds of event meet the same tree
            // of receivers.
            go->AddComponent<BareProbe>();
        }
        return go;
    };
    auto* a = node("A", root, 2, 10.f);
    node("A1", a, 1, 20.f);
    auto* b = node("B", root, 0, 0.f);
    node("B1", b, 1, 30.f);
    auto* b2 = node("B2", b, 0, 0.f);
    node("B21", b2, 1, 40.f);
    auto* c = node("C", root, 1, 50.f);
    c->SetActive(false);

    // The result is the number of receivers reached: two on A and one each on B1, B21 and C. The
    // log also fixes the order, depth first and in child order.
    EXPECT_EQ(Utility::SendEvent(root, std::any(0.5f)), 5);
    EXPECT_EQ(log, (std::vector<float>{10.5f, 11.5f, 30.5f, 40.5f, 50.5f}));

    // Sent to an object with receivers, only that object's get it.
    log.clear();
    EXPECT_EQ(Utility::SendEvent(a, std::any(1.f)), 2);
    EXPECT_EQ(log, (std::vector<float>{11.f, 12.f}));

    // The bare twin follows the same rule.
    EXPECT_EQ(Utility::SendEvent(root), 5);
    // Still 1 after three sends that reached A, because the two with a value do not go to bare
    // receivers.
    EXPECT_EQ(a->GetComponent<BareProbe>()->count, 1);
    EXPECT_EQ(root->transform()->Find("A/A1")->gameObject()->GetComponent<BareProbe>()->count, 0);

    // A null target is allowed and reaches nobody.
    EXPECT_EQ(Utility::SendEvent(nullptr, std::any(1.f)), 0);
    EXPECT_EQ(Utility::SendEvent(nullptr), 0);
}

TEST_F(BackgroundTest, ScrollerTakesAFloatEventAsAlphaAndIgnoresOtherValues) {
    auto* parent = GameObject::Create("Upper");
    auto* go = GameObject::Create("Layer", parent->transform());
    auto* sr = go->AddComponent<SpriteRenderer>();
    go->AddComponent<BgScroller>();
    Step(1);
    // Sent to the parent, which has no receivers, so the event passes down to the layer.
    Utility::SendEvent(parent, std::any(0.35f));
    EXPECT_FLOAT_EQ(sr->material()->GetFloat("_Alpha"), 0.35f);
    Utility::SendEvent(parent, std::any(std::string("x")));
    // An int is not converted: the value has to be stored as a float to count as an alpha.
    Utility::SendEvent(parent, std::any(7));
    EXPECT_FLOAT_EQ(sr->material()->GetFloat("_Alpha"), 0.35f);
}

// ---- stage scenery ----

class BgSetterTest : public BackgroundTest {
protected:
    // Builds a background by hand with one lower layer, three upper layers and a particle system,
    // then steps one frame so the setter has started when the test goes on. Seven settings are
    // filled in, with stages 3 and 5 changed to cover the special cases.
    void Build(int storedStage = 0) {
        MakeController(storedStage);
        engine::World::BeginBatch();
        auto* root = GameObject::Create("Background");
        setter = root->AddComponent<BgSetter>();
        auto layer = [&](const char* name) {
            auto* go = GameObject::Create(name, root->transform());
            auto* sr = go->AddComponent<SpriteRenderer>();
            go->AddComponent<BgScroller>();
            return sr;
        };
        lower = layer("Lower");
        lower->SetSprite(engine::SpriteLibrary::White());
        for (const char* n : {"Upper0", "Upper1", "Upper2"}) upper.push_back(layer(n));
        auto* psGo = GameObject::Create("Stars", root->transform());
        stars = psGo->AddComponent<engine::ParticleSystem>();
        // An odd number, so that half of it is not whole and the rounding shows.
        stars->main.maxParticles = 101;
        stars->emission.rateOverTimeMultiplier = 2.f;

        setter->_SpriteBgLower = lower;
        for (auto* u : upper) setter->_SpriteBgUpper.push_back(u);
        setter->_Particle = stars;
        for (int i = 0; i < 7; ++i) {
            App::StageSetting s;
            // Settings are indexed from 0 but the pictures are numbered from 1, so index 3 uses
            // bg/stage4.
            s.BgLower = engine::AssetRef<engine::Sprite>("bg/stage" + std::to_string(i + 1));
            s.BgUpper = engine::AssetRef<engine::Sprite>("bg/stage" + std::to_string(i + 1) + "_upper");
            // Gives each stage an alpha of its own, for example 0.65 for index 3 and 0.75 for
            // index 5, so a wrong stage shows up in the check.
            s.BgUpperAlpha = 0.5f + 0.05f * float(i);
            setter->_StageSettings.push_back(s);
        }
        // Stage 3: centre piece only, moved and scaled, half the stars.
        App::StageSetting& s3 = setter->_StageSettings[3];
        s3.IsBgCenterOnly = true;
        s3.BgCenterOffset = {0.5f, -1.f};
        s3.BgCenterScale = {1.5f, 2.f};
        s3.ParticleRatio = 0.5f;
        // Stage 5: no upper layers.
        setter->_StageSettings[5].BgUpper = {};
        engine::World::EndBatch(root);
        Step(1);
    }
    // Reads the layer's own material, which its scroller provides on starting, so it is for use
    // after Build().
    float Alpha(SpriteRenderer* r) const { return r->material()->GetFloat("_Alpha"); }

    BgSetter* setter = nullptr;
    SpriteRenderer* lower = nullptr;
    std::vector<SpriteRenderer*> upper;
    engine::ParticleSystem* stars = nullptr;
};

// Takes one setter through stages 0, 3, 3 and 0. The parts build on each other, because the setter
// remembers which stage it applied last.
TEST_F(BgSetterTest, StageZeroKeepsTheSceneUntilAnotherStageWasApplied) {
    Build();
    // The white sprite was put there by Build(), so finding it again shows that nothing was
    // applied at the start.
    EXPECT_EQ(lower->sprite(), engine::SpriteLibrary::White());
    EXPECT_EQ(stars->main.maxParticles, 101);
    EXPECT_EQ(setter->DefaultMaxParticles(), 101);

    GoToStage(3);
    EXPECT_EQ(lower->sprite(), engine::SpriteLibrary::Get("bg/stage4"));
    EXPECT_TRUE(upper[0]->enabled());
    EXPECT_FALSE(upper[1]->enabled());  // centre only
    EXPECT_FALSE(upper[2]->enabled());
    // The hidden side layers get the sprite and alpha too, so only their enabled flag sets them
    // apart from the centre.
    for (auto* u : upper) {
        EXPECT_EQ(u->sprite(), engine::SpriteLibrary::Get("bg/stage4_upper"));
        EXPECT_FLOAT_EQ(Alpha(u), 0.65f);
    }
    engine::Transform* centre = upper[0]->transform();
    EXPECT_FLOAT_EQ(centre->localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(centre->localPosition().y, -1.f);
    EXPECT_FLOAT_EQ(centre->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(centre->localScale().y, 2.f);
    // Half of 101 rounds up.
    EXPECT_EQ(stars->main.maxParticles, 51);
    // The particle rate follows the same ratio as the maximum: 2 x 0.5 = 1.
    EXPECT_FLOAT_EQ(stars->emission.rateOverTimeMultiplier, 1.f);

    // The same stage again (a retry) changes nothing, even what was changed since.
    lower->SetSprite(engine::SpriteLibrary::White());
    // The white sprite set just above is the marker: it would be replaced if the retry applied the
    // stage again.
    GoToStage(3);
    EXPECT_EQ(lower->sprite(), engine::SpriteLibrary::White());
    setter->Apply(3);  // applying it outright does
    EXPECT_EQ(lower->sprite(), engine::SpriteLibrary::Get("bg/stage4"));

    // Back to the first stage (after the last stage of a round) applies stage 0's setting.
    GoToStage(0);
    EXPECT_EQ(lower->sprite(), engine::SpriteLibrary::Get("bg/stage1"));
    for (auto* u : upper) EXPECT_TRUE(u->enabled());
    EXPECT_FLOAT_EQ(Alpha(upper[2]), 0.5f);
    // Stage 0 sets no offset or scale of its own, so the centre returns to 0 and 1 instead of
    // keeping stage 3's values.
    EXPECT_FLOAT_EQ(centre->localPosition().x, 0.f);
    EXPECT_FLOAT_EQ(centre->localScale().x, 1.f);
    // Worked out from the remembered 101, not from the current 51; otherwise the stars would
    // dwindle with each change of stage.
    EXPECT_EQ(stars->main.maxParticles, 101);
    EXPECT_FLOAT_EQ(stars->emission.rateOverTimeMultiplier, 2.f);
}

TEST_F(BgSetterTest, AStoredStageIsAppliedAtOnceAndAStageWithoutUpperHidesAllUpperLayers) {
    // A stored stage other than 0 differs from what the scene shows, so it is applied on starting,
    // without a Retry.
    Build(2);
    EXPECT_EQ(setter->AppliedIndex(), 2);
    EXPECT_EQ(lower->sprite(), engine::SpriteLibrary::Get("bg/stage3"));

    GoToStage(5);
    EXPECT_EQ(lower->sprite(), engine::SpriteLibrary::Get("bg/stage6"));
    // No upper sprite: every upper layer off (the side pieces too, though not centre-only).
    for (auto* u : upper) EXPECT_FALSE(u->enabled());
    // The alpha is written even though the layers are off: 0.5 + 0.05 x 5 = 0.75.
    EXPECT_FLOAT_EQ(Alpha(upper[1]), 0.75f);

    GoToStage(6);
    // Hiding lasts only for the stage that asks for it; the next one with an upper sprite turns
    // all the layers on again.
    for (auto* u : upper) EXPECT_TRUE(u->enabled());
    EXPECT_EQ(upper[1]->sprite(), engine::SpriteLibrary::Get("bg/stage7_upper"));
}

// Fractions round up, so 1.5 x 3 = 4.5 gives 5, and a negative ratio gives 0. The case 0.1 x 100
// must stay 10: 0.1f lies slightly above 0.1, and the ceiling of a product kept in double
// precision would be 11.
TEST(BgSetterParticles, MaximumIsTheCeilingOfTheRatio) {
    struct Case {
        float ratio;
        int defaultMax, expect;
    } cases[] = {{0.5f, 101, 51}, {0.5f, 100, 50}, {1.f, 101, 101}, {0.1f, 100, 10}, {1.5f, 3, 5}, {0.f, 50, 0}, {-1.f, 50, 0}};
    for (const Case& c : cases) EXPECT_EQ(BgSetter::MaxParticles(c.ratio, c.defaultMax), c.expect) << c.ratio << " x " << c.defaultMax;
}

// ---- boss tilt and zoom ----

TEST_F(BackgroundTest, ZoomOutCancelledByALeavingBossZoomsBackFromTheSizeReached) {
    MakeController();
    engine::World::BeginBatch();
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    auto* zoom = camGo->AddComponent<CameraZoom>();
    // The play-area bounds follow the zoom through its float stream.
    Utility::ActionBase::ClearScreenPos();
    camGo->AddComponent<App::OuterScreenSetter>();
    engine::World::EndBatch(camGo);
    std::vector<float> seen;
    // A reader subscribing before the zoom starts sees the camera's size, not 0.
    zoom->OnStreamPropFloat().Subscribe([&](const float& v) { seen.push_back(v); }).AddTo(camGo);
    Step(1);
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.front(), 6.4f);
    EXPECT_FLOAT_EQ(zoom->DefaultSize(), 6.4f);
    // -1 means that no zoom is running.
    EXPECT_EQ(zoom->_TweenId, -1);

    gc->SendEvent(GameEvent::BossAppear);
    const int firstId = zoom->_TweenId;
    EXPECT_NE(firstId, -1);
    Step(15);  // half of the 0.5 s
    const float reached = cam->orthographicSize();
    // Half-way from 6.4 to 9.6 is 8.0; the bounds allow 0.6 on either side.
    EXPECT_GT(reached, 7.4f);
    EXPECT_LT(reached, 8.6f);
    EXPECT_FLOAT_EQ(zoom->_OrthographicSize.Value(), reached);

    gc->SendEvent(GameEvent::BossDissapear);
    EXPECT_NE(zoom->_TweenId, firstId);
    // The old tween must be gone: if both ran, each would write the camera size and they would
    // pull against each other.
    EXPECT_FALSE(engine::Tweens::IsTweening(firstId));
    // Emptied so that the checks below see only sizes sent after the zoom turned round.
    seen.clear();
    Step(1);
    // Linear from the size reached: one frame of (reached - 6.4) / 0.5 per second.
    ASSERT_FALSE(seen.empty());
    // From a size of 8.0, for example, one frame takes off 1.6 / 60 / 0.5, about 0.053, and leaves
    // about 7.947.
    EXPECT_NEAR(seen.back(), reached - (reached - 6.4f) * kDt / 0.5f, 0.02f);
    for (float v : seen) EXPECT_LE(v, reached + 1e-4f);  // never goes on out
    // The way back takes 0.5 s, or 30 frames, so 40 leave it finished with some to spare.
    Step(40);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 6.4f);
    EXPECT_FLOAT_EQ(zoom->_OrthographicSize.Value(), 6.4f);
    EXPECT_EQ(zoom->_TweenId, -1);
    ASSERT_TRUE(Utility::ActionBase::WorldMaxPos().has_value());
    const float top = Utility::ActionBase::WorldMaxPos()->y;

    // A full zoom-out ends at the zoom-out size.
    gc->SendEvent(GameEvent::BossAppear);
    Step(40);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 9.6f);
    // The orthographic size is half the visible height, so going from 6.4 to 9.6 raises the upper
    // edge by 3.2.
    EXPECT_NEAR(Utility::ActionBase::WorldMaxPos()->y - top, 3.2f, 1e-3f);
    // The bounds are static and would otherwise be carried into the next test.
    Utility::ActionBase::ClearScreenPos();
}

TEST_F(BackgroundTest, BackgroundTiltsForTheBossAndReturnsToItsOwnAngle) {
    MakeController();
    engine::World::BeginBatch();
    auto* go = GameObject::Create("Background");
    go->transform()->SetLocalEulerAngles({0.f, 0.f, -350.f});  // the same as 10 degrees
    auto* tilt = go->AddComponent<BgAction>();
    engine::World::EndBatch(go);
    Step(1);
    // The starting angle is kept in its short form, so the turn to -30 covers 40 degrees rather
    // than most of a circle.
    EXPECT_FLOAT_EQ(tilt->DefaultRotZ(), 10.f);

    // Brings the angle into the range -180 to 180, so that 330 reads as -30 and can be compared
    // directly.
    auto angle = [&] { return std::remainder(go->transform()->localEulerAngles().z, 360.f); };
    gc->SendEvent(GameEvent::BossAppear);
    Step(21);  // half of 0.7 s: on the short way from 10 to -30
    // 0.7 s is 42 frames, so 21 are half of the 40 degrees: 10 - 20 = -10.
    EXPECT_NEAR(angle(), -10.f, 1.5f);
    gc->SendEvent(GameEvent::BossDissapear);  // leaves early: back from where it is
    Step(2);
    // Already turning back after two frames, without first finishing the tilt to -30.
    EXPECT_GT(angle(), -10.f);
    Step(60);
    EXPECT_NEAR(angle(), 10.f, 1e-3f);

    gc->SendEvent(GameEvent::BossAppear);
    Step(60);
    EXPECT_NEAR(angle(), -30.f, 1e-3f);
}

// ---- the authored template ----

TEST_F(BackgroundTest, TemplateHasEveryStageAndSitsBelowEverything) {
    MakeController();
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    engine::AssetErrors errors;
    GameObject* bg = engine::Instantiate("Bg/Background", nullptr, &errors);
    ASSERT_NE(bg, nullptr);
    // Each loading error becomes a failure of its own, so one run lists them all.
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    Step(1);
    auto* setter = bg->GetComponent<BgSetter>();
    ASSERT_NE(setter, nullptr);
    ASSERT_EQ(setter->_StageSettings.size(), 7u);
    ASSERT_GE(setter->_SpriteBgUpper.size(), 3u);
    ASSERT_TRUE(setter->_SpriteBgLower);
    ASSERT_TRUE(setter->_Particle);
    for (std::size_t i = 0; i < 7; ++i) {
        const auto& s = setter->_StageSettings[i];
        EXPECT_EQ(s.BgLower.path(), "bg/stage" + std::to_string(i + 1));
        EXPECT_EQ(s.BgUpper.path(), "bg/stage" + std::to_string(i + 1) + "_upper");
        // The path checks compare text only; this one makes sure that the lower picture can really
        // be loaded.
        EXPECT_NE(s.BgLower.get(), nullptr);
    }
    // Covers the particles as well as the layers, so that no part of the background is drawn over
    // objects sorted above -90.
    for (auto* r : bg->GetComponentsInChildren<engine::Renderable>()) EXPECT_LE(r->sortingOrder(), -90);
    // Stars are there from the first frame.
    EXPECT_GT(setter->_Particle->particleCount(), 30);
    // Every layer scrolls and the frame draws.
    EXPECT_EQ(bg->GetComponentsInChildren<BgScroller>().size(), 4u);
    // The frame is built but not presented, so this needs no window.
    EXPECT_GT(engine::Renderer::BuildFrame().vertices.size(), 100u);
}

}  // namespace
