#include "engine/render/RenderRegistration.h"

#include "engine/assets/PropertyField.h"
#include "engine/assets/Refs.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// A number (constant) or [min, max].
bool ReadMinMax(MinMaxFloat& out, const Json& j, ReadContext& ctx) {
    if (j.is_number()) {
        out = MinMaxFloat(j.get<float>());
        return true;
    }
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
    auto minMax = [&ps](const char* key, MinMaxFloat PS::MainModule::*member) {
        ps.Custom(key, [member](PS& p, const Json& j, ReadContext& ctx) { return ReadMinMax(p.main.*member, j, ctx); });
    };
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
        p.main.randomBetweenTwoColors = true;
    });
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
        p.sizeOverLifetime.size.keys.clear();
        for (Vec2 k : keys) p.sizeOverLifetime.size.keys.push_back({k.x, k.y});
        p.sizeOverLifetime.size.Sort();
        p.sizeOverLifetime.enabled = !keys.empty();
    });
    // Colours spread evenly over the lifetime (alpha included).
    PropertyField<std::vector<Color>>(ps, "_ColorOverLifetime", [](PS& p, const std::vector<Color>& colors) {
        p.colorOverLifetime.color.keys.clear();
        for (std::size_t i = 0; i < colors.size(); ++i) {
            float t = colors.size() > 1 ? float(i) / float(colors.size() - 1) : 0.f;
            p.colorOverLifetime.color.keys.push_back({t, colors[i]});
        }
        p.colorOverLifetime.enabled = !colors.empty();
    });
    ps.Custom("_AngularVelocity", [](PS& p, const Json& j, ReadContext& ctx) {
        if (!ReadMinMax(p.rotationOverLifetime.angularVelocity, j, ctx)) return false;
        p.rotationOverLifetime.enabled = true;
        return true;
    });
    PropertyField<AssetRef<Sprite>>(ps, "_Sprite", [](PS& p, const AssetRef<Sprite>& s) {
        p.renderer.sprite = s.empty() ? nullptr : SpriteLibrary::Get(s.path());
    });
    PropertyField<std::vector<AssetRef<Sprite>>>(ps, "_Sprites", [](PS& p, const std::vector<AssetRef<Sprite>>& list) {
        p.renderer.sprites.clear();
        for (auto& s : list)
            if (!s.empty()) p.renderer.sprites.push_back(SpriteLibrary::Get(s.path()));
    });
    PropertyField<bool>(ps, "_Additive", [](PS& p, bool v) { p.renderer.additive = v; });
    PropertyField<int>(ps, "_RandomSeed", [](PS& p, int v) { p.SetRandomSeed(std::uint32_t(v)); });
}

}  // namespace

void RegisterRenderComponents() {
    AssetRef<Sprite>::SetResolver([](const std::string& path) { return std::const_pointer_cast<Sprite>(SpriteLibrary::Get(path)); });
    Registry::Enum<SpriteRenderer::DrawMode>("SpriteDrawMode", {{"Simple", SpriteRenderer::DrawMode::Simple},
                                                                {"Tiled", SpriteRenderer::DrawMode::Tiled},
                                                                {"Sliced", SpriteRenderer::DrawMode::Sliced}});
    Registry::Enum<Material::Kind>("MaterialKind", {{"Default", Material::Kind::Default},
                                                    {"ScrollTexture", Material::Kind::ScrollTexture},
                                                    {"Additive", Material::Kind::Additive}});

    auto sr = Registry::Register<SpriteRenderer>("SpriteRenderer");
    PropertyField<AssetRef<Sprite>>(sr, "_Sprite", [](SpriteRenderer& r, const AssetRef<Sprite>& s) {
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
        for (auto& [k, v] : m) r.GetMaterial().SetFloat(k, v);
    });

    auto cam = Registry::Register<Camera>("Camera");
    PropertyField<float>(cam, "_OrthographicSize", [](Camera& c, float s) { c.SetOrthographicSize(s); });
    cam.Custom("_Rect", [](Camera& c, const Json& j, ReadContext& ctx) {
        std::vector<float> v;
        if (!Registry::Read(v, j, ctx)) return false;
        if (v.size() != 4) return ctx.Error("expected [x, y, width, height]");
        c.SetRect({v[0], v[1], v[2], v[3]});
        return true;
    });
    PropertyField<int>(cam, "_CullingMask", [](Camera& c, int m) { c.SetCullingMask(std::uint32_t(m)); });
    PropertyField<float>(cam, "_Depth", [](Camera& c, float d) { c.SetDepth(d); });
    PropertyField<Color>(cam, "_BackgroundColor", [](Camera& c, Color col) { c.SetBackgroundColor(col); });
    PropertyField<bool>(cam, "_ClearsBackground", [](Camera& c, bool b) { c.SetClearsBackground(b); });

    RegisterParticleSystem();
}

}  // namespace engine
