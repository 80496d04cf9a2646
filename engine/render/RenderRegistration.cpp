/*
 * Tells the Registry how JSON keys map onto particle systems, animator controllers, sprite
 * renderers, sprite masks and cameras. RegisterRenderComponents is the entry point: it registers
 * the animator types, installs the sprite resolver, then adds the components, with the particle
 * system last. No component data is read during these calls; the lambdas handed over with the keys
 * do the reading later, once per value. Readers that can fail report through ReadContext, whose
 * scopes track the position inside the document, and pass the failure up as their return value.
 * Checks that need several keys at once sit in After rules.
 */
#include "engine/render/RenderRegistration.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/PropertyField.h"
#include "engine/assets/Refs.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// A number (constant) or [min, max].
bool ReadMinMax(MinMaxFloat& out, const Json& j, ReadContext& ctx) {
    // A lone number sets both ends, so 5 becomes min 5, max 5, and ParticleRandom::Range then
    // returns 5 without advancing the generator.
    if (j.is_number()) {
        out = MinMaxFloat(j.get<float>());
        return true;
    }
    // Read into a temporary so that a list of the wrong length, such as [1, 2, 3], leaves `out` as
    // it was.
    std::vector<float> v;
    if (!Registry::Read(v, j, ctx)) return false;
    if (v.size() != 2) return ctx.Error("expected a number or [min, max]");
    out = MinMaxFloat(v[0], v[1]);
    return true;
}

void RegisterParticleSystem() {
    using PS = ParticleSystem;
    Registry::Enum<PS::SimulationSpace>("ParticleSimulationSpace",
                                        {{"Local", PS::SimulationSpace::Local}, {"World", PS::SimulationSpace::World}});
    Registry::Enum<PS::ShapeType>("ParticleShape", {{"Point", PS::ShapeType::Point},
                                                    {"Circle", PS::ShapeType::Circle},
                                                    {"Cone", PS::ShapeType::Cone}});
    auto ps = Registry::Register<PS>("ParticleSystem");
    // The member pointer is captured by value because the stored reader outlives this call; `ps`
    // is by reference because it is used only while registering. The helper reaches MainModule
    // fields only, so ranges in other modules call ReadMinMax themselves.
    auto minMax = [&ps](const char* key, MinMaxFloat PS::MainModule::*member) {
        ps.Custom(key, [member](PS& p, const Json& j, ReadContext& ctx) { return ReadMinMax(p.main.*member, j, ctx); });
    };
    // The sorting order is not a module field, so it goes through a setter, while the module
    // settings below are mostly written straight into their structs.
    PropertyField<int>(ps, "_SortingOrder", [](PS& p, int o) { p.SetSortingOrder(o); });
    PropertyField<float>(ps, "_Duration", [](PS& p, float v) { p.main.duration = v; });
    PropertyField<bool>(ps, "_Looping", [](PS& p, bool v) { p.main.looping = v; });
    PropertyField<bool>(ps, "_Prewarm", [](PS& p, bool v) { p.main.prewarm = v; });
    minMax("_StartDelay", &PS::MainModule::startDelay);
    minMax("_StartLifetime", &PS::MainModule::startLifetime);
    minMax("_StartSpeed", &PS::MainModule::startSpeed);
    minMax("_StartSize", &PS::MainModule::startSize);
    minMax("_StartRotation", &PS::MainModule::startRotation);
    PropertyField<Color>(ps, "_StartColor", [](PS& p, Color c) { p.main.startColor = c; });
    // A second colour: each particle picks a colour between the two.
    PropertyField<Color>(ps, "_StartColor2", [](PS& p, Color c) {
        p.main.startColor2 = c;
        // Giving the key is what switches the random pick on, even when both colours are equal;
        // with _StartColor alone the flag keeps its default of false.
        p.main.randomBetweenTwoColors = true;
    });
    // Negative limits become 0, so -5 means no particles instead of reaching code that reserves
    // storage for this count.
    PropertyField<int>(ps, "_MaxParticles", [](PS& p, int v) { p.main.maxParticles = v < 0 ? 0 : v; });
    PropertyField<PS::SimulationSpace>(ps, "_SimulationSpace", [](PS& p, PS::SimulationSpace v) { p.main.simulationSpace = v; });
    PropertyField<bool>(ps, "_PlayOnAwake", [](PS& p, bool v) { p.main.playOnAwake = v; });
    PropertyField<float>(ps, "_SimulationSpeed", [](PS& p, float v) { p.main.simulationSpeed = v; });
    PropertyField<bool>(ps, "_UseUnscaledTime", [](PS& p, bool v) { p.main.useUnscaledTime = v; });
    PropertyField<bool>(ps, "_Emission", [](PS& p, bool v) { p.emission.enabled = v; });
    ps.Custom("_RateOverTime", [](PS& p, const Json& j, ReadContext& ctx) { return ReadMinMax(p.emission.rateOverTime, j, ctx); });
    PropertyField<float>(ps, "_RateOverTimeMultiplier", [](PS& p, float v) { p.emission.rateOverTimeMultiplier = v; });
    PropertyField<bool>(ps, "_ShapeEnabled", [](PS& p, bool v) { p.shape.enabled = v; });
    PropertyField<PS::ShapeType>(ps, "_Shape", [](PS& p, PS::ShapeType v) { p.shape.shapeType = v; });
    PropertyField<float>(ps, "_ShapeRadius", [](PS& p, float v) { p.shape.radius = v; });
    PropertyField<float>(ps, "_ShapeRadiusThickness", [](PS& p, float v) { p.shape.radiusThickness = v; });
    PropertyField<float>(ps, "_ShapeArc", [](PS& p, float v) { p.shape.arc = v; });
    PropertyField<float>(ps, "_ShapeAngle", [](PS& p, float v) { p.shape.angle = v; });
    PropertyField<Vec2>(ps, "_ShapeDirection", [](PS& p, Vec2 v) { p.shape.direction = v; });
    PropertyField<Vec2>(ps, "_ShapePosition", [](PS& p, Vec2 v) { p.shape.position = v; });
    // Keys [time, value]; given keys switch the module on.
    PropertyField<std::vector<Vec2>>(ps, "_SizeOverLifetime", [](PS& p, const std::vector<Vec2>& keys) {
        // Drops whatever keys the curve held before, so the given list replaces them instead of
        // mixing with them.
        p.sizeOverLifetime.size.keys.clear();
        for (Vec2 k : keys) p.sizeOverLifetime.size.keys.push_back({k.x, k.y});
        // Keys may be listed in any order, so the curve is sorted once after the last one is in.
        p.sizeOverLifetime.size.Sort();
        // An empty list turns the module off, which keeps a curve without keys from being applied.
        p.sizeOverLifetime.enabled = !keys.empty();
    });
    // Colours spread evenly over the lifetime (alpha included).
    PropertyField<std::vector<Color>>(ps, "_ColorOverLifetime", [](PS& p, const std::vector<Color>& colors) {
        p.colorOverLifetime.color.keys.clear();
        for (std::size_t i = 0; i < colors.size(); ++i) {
            // Three colours land at 0, 0.5 and 1. A single colour gets time 0, which also avoids
            // dividing by zero when size - 1 is 0.
            float t = colors.size() > 1 ? float(i) / float(colors.size() - 1) : 0.f;
            p.colorOverLifetime.color.keys.push_back({t, colors[i]});
        }
        p.colorOverLifetime.enabled = !colors.empty();
    });
    ps.Custom("_AngularVelocity", [](PS& p, const Json& j, ReadContext& ctx) {
        if (!ReadMinMax(p.rotationOverLifetime.angularVelocity, j, ctx)) return false;
        // Reached only after a successful read, so a malformed value does not enable the module. A
        // value of 0 does enable it.
        p.rotationOverLifetime.enabled = true;
        return true;
    });
    PropertyField<AssetRef<Sprite>>(ps, "_Sprite", [](PS& p, const AssetRef<Sprite>& s) {
        // An empty reference clears the sprite, and the renderer module then falls back to the
        // white sprite.
        p.renderer.sprite = s.empty() ? nullptr : SpriteLibrary::Get(s.path());
    });
    PropertyField<std::vector<AssetRef<Sprite>>>(ps, "_Sprites", [](PS& p, const std::vector<AssetRef<Sprite>>& list) {
        // Empty references are skipped, so positions can shift: with entries a, empty, b the
        // sprite b ends up at index 1. Particle::sprite indexes this filtered list. If nothing
        // remains, `sprite` is used instead.
        p.renderer.sprites.clear();
        for (auto& s : list)
            if (!s.empty()) p.renderer.sprites.push_back(SpriteLibrary::Get(s.path()));
    });
    PropertyField<bool>(ps, "_Additive", [](PS& p, bool v) { p.renderer.additive = v; });
    // The cast wraps negative numbers modulo 2^32, so -1 becomes the seed 4294967295.
    PropertyField<int>(ps, "_RandomSeed", [](PS& p, int v) { p.SetRandomSeed(std::uint32_t(v)); });
}

// A finite number.
bool ReadFinite(float& out, const Json& j, ReadContext& ctx) {
    // On the finiteness failure `out` already holds the rejected value, so callers must stop on
    // false and not use it.
    if (!Registry::Read(out, j, ctx)) return false;
    if (!std::isfinite(out)) return ctx.Error("not a finite number");
    return true;
}

// One key value of a track: a number (alpha, float), true/false or a number (active), [x, y] or
// [x, y, z] (scale: z defaults to 1, position: to 0).
bool ReadKeyValue(AnimationTrack::Property p, const Json& j, ReadContext& ctx, Vec3& out) {
    using P = AnimationTrack::Property;
    // Booleans are taken for Active only; for other properties they fall through to the number or
    // array checks below.
    if (p == P::Active && j.is_boolean()) {
        out = {j.get<bool>() ? 1.f : 0.f, 0.f, 0.f};
        return true;
    }
    if (p == P::Active || p == P::Alpha || p == P::Float) {
        float v = 0.f;
        if (!ReadFinite(v, j, ctx)) return false;
        // Active is stored as exactly 0 or 1 in x: 0.5 gives 1 and 0.49 gives 0. Alpha and float
        // values pass unchanged, without clamping to a range.
        out = {p == P::Active ? (v >= 0.5f ? 1.f : 0.f) : v, 0.f, 0.f};
        return true;
    }
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return ctx.Error("expected [x, y] or [x, y, z]");
    // The third slot is preset for two-element values: [2, 3] becomes (2, 3, 1) for a scale and
    // (2, 3, 0) for a position. A given z overwrites the preset.
    float xyz[3] = {0.f, 0.f, p == P::Scale ? 1.f : 0.f};
    for (std::size_t i = 0; i < j.size(); ++i) {
        // Lives for one iteration, so an error names the component that failed.
        ReadContext::Scope s(ctx, i);
        if (!ReadFinite(xyz[i], j[i], ctx)) return false;
    }
    // Written after the components have passed, so a bad one leaves `out` untouched.
    out = {xyz[0], xyz[1], xyz[2]};
    return true;
}

// A key the After rule reads itself.
template <class T> void LaterField(Registry::Builder<T>& b, const std::string& key) {
    // Accepts the key without looking at its value, so problems with the value are reported by the
    // After rule and not here.
    b.Custom(key, [](T&, const Json&, ReadContext&) { return true; });
}

// Keys that must be present.
bool Require(const Json& j, std::initializer_list<const char*> keys, ReadContext& ctx) {
    // The loop goes on after a missing key, so one read reports each absent key, not just the
    // first.
    bool ok = true;
    for (const char* k : keys)
        if (!j.contains(k)) ok = ctx.ErrorAt(std::string("/") + k, "missing");
    return ok;
}

}  // namespace

void RegisterAnimatorTypes() {
    using P = AnimationTrack::Property;
    Registry::Enum<P>("AnimationProperty", {{"alpha", P::Alpha},
                                            {"scale", P::Scale},
                                            {"position", P::Position},
                                            {"active", P::Active},
                                            {"float", P::Float}});
    Registry::Enum<AnimatorParameter::Type>("AnimatorParameterType", {{"bool", AnimatorParameter::Type::Bool},
                                                                      {"trigger", AnimatorParameter::Type::Trigger}});
    Registry::Enum<AnimatorCondition::Mode>("AnimatorConditionMode", {{"if", AnimatorCondition::Mode::If},
                                                                      {"ifNot", AnimatorCondition::Mode::IfNot}});
    // Only name and type are required; a parameter without "default" keeps the value its struct
    // starts with.
    Registry::Record<AnimatorParameter>("AnimatorParameter")
        .Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("default", &AnimatorParameter::defaultValue)
        .After([](AnimatorParameter&, const Json& j, ReadContext& ctx) { return Require(j, {"name", "type"}, ctx); });

    auto track = Registry::Record<AnimationTrack>("AnimationTrack")
                     .Field("path", &AnimationTrack::path)
                     .Field("property", &AnimationTrack::property)
                     .Field("name", &AnimationTrack::name);
    LaterField(track, "keys");
    // The keys' values depend on the property, so they are read once it is known.
    track.After([](AnimationTrack& t, const Json& j, ReadContext& ctx) {
        // Without a property the shape of the key values is unknown, so reading stops before the
        // keys are touched.
        if (!Require(j, {"property"}, ctx)) return false;
        // Float tracks alone need a name as well; for the other properties it may be left out.
        if (t.property == P::Float && !Require(j, {"name"}, ctx)) return false;
        // Opened after the two checks above, so a missing property or name is reported on the
        // track itself and later errors under "keys".
        ReadContext::Scope s(ctx, "keys");
        const auto it = j.find("keys");
        // A missing, non-array or empty list fails alike, so a track that reads successfully has
        // at least one key.
        if (it == j.end() || !it->is_array() || it->empty())
            return ctx.Error("expected a non-empty array of [time, value]");
        t.keys.clear();
        for (std::size_t n = 0; n < it->size(); ++n) {
            // Scopes nest with the data: a bad value in the third key is reported under "keys",
            // then 2, then 1.
            ReadContext::Scope k(ctx, n);
            const Json& key = (*it)[n];
            if (!key.is_array() || key.size() != 2) return ctx.Error("expected [time, value]");
            AnimationTrack::Key out{};
            {
                // The inner block closes this scope before the one for the value opens; otherwise
                // the value's index would be nested under the time's.
                ReadContext::Scope t0(ctx, std::size_t{0});
                if (!ReadFinite(out.time, key[0], ctx)) return false;
            }
            ReadContext::Scope t1(ctx, std::size_t{1});
            // The track's property picks the accepted form, so a position track rejects a plain
            // number and an alpha track rejects [x, y].
            if (!ReadKeyValue(t.property, key[1], ctx, out.value)) return false;
            t.keys.push_back(out);
        }
        // Keys may be written out of order. The sort is stable, so keys sharing a time keep their
        // written order: [0.5, 0] followed by [0.5, 1] stays that way round, which keeps a sudden
        // step intact. The comparison relies on ReadFinite having refused NaN, which would break
        // the ordering.
        std::stable_sort(t.keys.begin(), t.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
        return true;
    });

    Registry::Record<AnimatorState>("AnimatorState")
        .Field("name", &AnimatorState::name)
        .Custom("length", [](AnimatorState& s, const Json& j, ReadContext& ctx) {
            // A length of 0 is refused like a negative one. The check runs only when the key is
            // present, since After asks for the name alone. Speed needs only to be finite, so 0
            // and negative values pass.
            if (!ReadFinite(s.length, j, ctx)) return false;
            return s.length > 0.f || ctx.Error("must be positive");
        })
        .Field("loop", &AnimatorState::loop)
        .Custom("speed", [](AnimatorState& s, const Json& j, ReadContext& ctx) { return ReadFinite(s.speed, j, ctx); })
        .Field("tracks", &AnimatorState::tracks)
        .After([](AnimatorState&, const Json& j, ReadContext& ctx) { return Require(j, {"name"}, ctx); });

    // The mode may be omitted and then keeps the struct's initial value; the parameter may not.
    Registry::Record<AnimatorCondition>("AnimatorCondition")
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .After([](AnimatorCondition&, const Json& j, ReadContext& ctx) { return Require(j, {"parameter"}, ctx); });
    // Only "to" is mandatory. Whether the named states exist is not checked here, because a
    // transition is read without access to the controller's state list.
    Registry::Record<AnimatorTransition>("AnimatorTransition")
        .Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Custom("exitTime", [](AnimatorTransition& t, const Json& j, ReadContext& ctx) { return ReadFinite(t.exitTime, j, ctx); })
        .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf)
        .After([](AnimatorTransition&, const Json& j, ReadContext& ctx) { return Require(j, {"to"}, ctx); });

    Registry::Data<AnimatorController>("AnimatorController")
        .Home("anim")
        .Field("parameters", &AnimatorController::parameters)
        .Field("states", &AnimatorController::states)
        .Field("transitions", &AnimatorController::transitions)
        .Field("defaultState", &AnimatorController::defaultState)
        .After([](AnimatorController& c, const Json&, ReadContext& ctx) {
            // These checks wait for the After rule because they compare entries across the
            // controller's lists.
            if (c.states.empty()) return ctx.ErrorAt("/states", "at least one state is needed");
            // Looking a state up by name must lead back to its own index. With "idle" at 0 and 2,
            // both lookups give one index, so one of the two entries fails the comparison and is
            // reported.
            for (std::size_t i = 0; i < c.states.size(); ++i)
                if (c.FindState(c.states[i].name) != int(i))
                    return ctx.ErrorAt("/states/" + std::to_string(i) + "/name",
                                       "duplicate state \"" + c.states[i].name + "\"");
            // The same round trip catches repeated parameter names, which would make a condition's
            // parameter ambiguous.
            for (std::size_t i = 0; i < c.parameters.size(); ++i)
                if (c.FindParameter(c.parameters[i].name) != int(i))
                    return ctx.ErrorAt("/parameters/" + std::to_string(i) + "/name",
                                       "duplicate parameter \"" + c.parameters[i].name + "\"");
            std::string where;
            // Runs last, once names are known to be unique. An empty string means no problem;
            // otherwise `where` supplies the path to report it at.
            if (std::string problem = c.Validate(&where); !problem.empty()) return ctx.ErrorAt(where, problem);
            return true;
        });
}

void RegisterRenderComponents() {
    RegisterAnimatorTypes();
    // The library hands out sprites as pointers to const, while the resolver has to return a
    // non-const one. The cast shares ownership of the same object and copies nothing, so a change
    // made through the result would show for other holders.
    AssetRef<Sprite>::SetResolver([](const std::string& path) { return std::const_pointer_cast<Sprite>(SpriteLibrary::Get(path)); });
    Registry::Enum<SpriteRenderer::DrawMode>("SpriteDrawMode", {{"Simple", SpriteRenderer::DrawMode::Simple},
                                                                {"Tiled", SpriteRenderer::DrawMode::Tiled},
                                                                {"Sliced", SpriteRenderer::DrawMode::Sliced}});
    Registry::Enum<Material::Kind>("MaterialKind", {{"Default", Material::Kind::Default},
                                                    {"ScrollTexture", Material::Kind::ScrollTexture},
                                                    {"Additive", Material::Kind::Additive}});

    auto sr = Registry::Register<SpriteRenderer>("SpriteRenderer");
    PropertyField<AssetRef<Sprite>>(sr, "_Sprite", [](SpriteRenderer& r, const AssetRef<Sprite>& s) {
        // An empty reference sets a null sprite and skips the library lookup.
        r.SetSprite(s.empty() ? nullptr : SpriteLibrary::Get(s.path()));
    });
    PropertyField<Color>(sr, "_Color", [](SpriteRenderer& r, Color c) { r.SetColor(c); });
    PropertyField<int>(sr, "_SortingOrder", [](SpriteRenderer& r, int o) { r.SetSortingOrder(o); });
    PropertyField<bool>(sr, "_FlipX", [](SpriteRenderer& r, bool f) { r.SetFlipX(f); });
    PropertyField<bool>(sr, "_FlipY", [](SpriteRenderer& r, bool f) { r.SetFlipY(f); });
    PropertyField<SpriteRenderer::DrawMode>(sr, "_DrawMode", [](SpriteRenderer& r, SpriteRenderer::DrawMode m) { r.SetDrawMode(m); });
    PropertyField<Vec2>(sr, "_Size", [](SpriteRenderer& r, Vec2 s) { r.SetSize(s); });
    PropertyField<bool>(sr, "_MirrorTilesX", [](SpriteRenderer& r, bool m) { r.SetMirrorTilesX(m); });
    PropertyField<Material::Kind>(sr, "_Material", [](SpriteRenderer& r, Material::Kind k) { r.GetMaterial().SetKind(k); });
    PropertyField<std::map<std::string, float>>(sr, "_MaterialFloats", [](SpriteRenderer& r, const std::map<std::string, float>& m) {
        // Entries are set one by one and nothing is cleared first, so floats not named in the map
        // keep their current values.
        for (auto& [k, v] : m) r.GetMaterial().SetFloat(k, v);
    });

    auto mask = Registry::Register<SpriteMask>("SpriteMask");
    PropertyField<Color>(mask, "_Color", [](SpriteMask& m, Color c) { m.SetColor(c); });
    PropertyField<int>(mask, "_SortingOrder", [](SpriteMask& m, int o) { m.SetSortingOrder(o); });

    auto cam = Registry::Register<Camera>("Camera");
    PropertyField<float>(cam, "_OrthographicSize", [](Camera& c, float s) { c.SetOrthographicSize(s); });
    cam.Custom("_Rect", [](Camera& c, const Json& j, ReadContext& ctx) {
        std::vector<float> v;
        if (!Registry::Read(v, j, ctx)) return false;
        // Exactly four numbers are needed, and the check comes before the indexing below, which
        // would otherwise run past a shorter list.
        if (v.size() != 4) return ctx.Error("expected [x, y, width, height]");
        c.SetRect({v[0], v[1], v[2], v[3]});
        return true;
    });
    // The mask is written as a signed number and its bits are kept: -1 becomes 0xFFFFFFFF, with
    // all 32 bits set.
    PropertyField<int>(cam, "_CullingMask", [](Camera& c, int m) { c.SetCullingMask(std::uint32_t(m)); });
    PropertyField<float>(cam, "_Depth", [](Camera& c, float d) { c.SetDepth(d); });
    PropertyField<Color>(cam, "_BackgroundColor", [](Camera& c, Color col) { c.SetBackgroundColor(col); });
    PropertyField<bool>(cam, "_ClearsBackground", [](Camera& c, bool b) { c.SetClearsBackground(b); });

    RegisterParticleSystem();
}

}  // namespace engine
