#include "engine/render/RenderRegistration.h"

#include "engine/assets/PropertyField.h"
#include "engine/assets/Refs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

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
}

}  // namespace engine
