/*
 * Loads sprites by path and keeps track of their textures for the back-end. On a request the
 * resource library can call LoadSprite, which reads the image size, makes a texture that refers to
 * the file, passes it to Track and applies the optional JSON meta. Track uploads at once if an
 * uploader is set; SetUploader catches up on textures made earlier, so the two may come in either
 * order.
 */
#include "engine/render/Sprite.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/ResourceLibrary.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ImageSize.h"

namespace engine {

namespace {

// Declared ahead because LibraryState below takes its address.
SpritePtr LoadSprite(const std::string& path, const std::string& file);

struct LibraryState {
    ResourceLibrary<const Sprite> library{"sprite", "sprites", {".svg", ".png"}, &LoadSprite};
    // Weak, so this list does not keep the texture of a dropped sprite alive.
    std::vector<std::weak_ptr<Texture>> textures;
    void (*upload)(Texture&) = nullptr;
    SpritePtr white;
    bool decodeToCheck = false;
};

LibraryState& L() {
    static LibraryState s;
    return s;
}

void ApplyMeta(Sprite& s, const std::string& metaPath) {
    // Most sprites have no meta file: a listed folder answers that without an open.
    if (Resources::Probe(metaPath) == Resources::FileKind::None) return;
    std::ifstream in(metaPath);
    if (!in) return;
    // With exceptions off, a syntax error comes back as a discarded value, tested next.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        std::fprintf(stderr, "engine: %s: not a JSON object; meta ignored\n", metaPath.c_str());
        return;
    }
    try {
        if (j.contains("pivot")) s.pivot = {j["pivot"][0].get<float>(), j["pivot"][1].get<float>()};
        // At least 1, as worldSize divides by it: a "ppu" of 0 becomes 1.
        if (j.contains("ppu")) s.pixelsPerUnit = std::max(1.f, j["ppu"].get<float>());
        if (j.contains("border"))
            for (int i = 0; i < 4; ++i) s.border[i] = j["border"][std::size_t(i)].get<float>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "engine: %s: %s; meta ignored\n", metaPath.c_str(), e.what());
    }
}

void Track(const TexturePtr& tex) {
    auto& s = L();
    if (s.upload) s.upload(*tex);
    s.textures.push_back(tex);
}

SpritePtr LoadSprite(const std::string& path, const std::string& file) {
    // Only the header is read: the pixels are decoded where the sprite is drawn, at that size.
    int w = 0, h = 0;
    std::string error;
    bool ok = ReadImageSize(file, w, h, error);
    // The decoded pixels are thrown away. A failed decode makes the sprite null, while a size that
    // differs from the header is reported and the header's size kept.
    if (ok && L().decodeToCheck) {
        Bitmap pixels;
        ok = ImageCodec::DecodeFile(file, pixels, error);
        if (ok && (pixels.width != w || pixels.height != h))
            std::fprintf(stderr, "engine: sprite \"%s\": header size %dx%d, decoded %dx%d\n", path.c_str(), w, h,
                         pixels.width, pixels.height);
    }
    if (!ok) {
        std::fprintf(stderr, "engine: sprite \"%s\" unreadable: %s\n", path.c_str(), error.c_str());
        return nullptr;
    }
    auto sp = std::make_shared<Sprite>();
    sp->path = path;
    sp->rect = {0, 0, float(w), float(h)};
    sp->texture = Texture::OfFile(w, h, file);
    Track(sp->texture);
    // The extension is swapped for the meta name: "enemy/drone.svg" looks for "enemy/drone.json".
    ApplyMeta(*sp, file.substr(0, file.rfind('.')) + ".json");
    return sp;
}

}  // namespace

SpritePtr SpriteLibrary::Get(const std::string& path) { return L().library.Get(path); }

void SpriteLibrary::SetRoot(const std::string& root) { L().library.SetRoot(root); }

std::string SpriteLibrary::Root() { return L().library.Root(); }

void SpriteLibrary::SetDecodeToCheck(bool on) { L().decodeToCheck = on; }

void SpriteLibrary::SetUploader(void (*upload)(Texture&)) {
    auto& s = L();
    s.upload = upload;
    if (!upload) return;
    // Dropped textures fail to lock and those with a native handle are passed over, so setting an
    // uploader again does not upload them twice.
    for (auto& w : s.textures)
        if (auto t = w.lock(); t && !t->native) upload(*t);
}

SpritePtr SpriteLibrary::White() {
    auto& s = L();
    if (!s.white) {
        auto tex = std::make_shared<Texture>(Bitmap(8, 8, 0xFFFFFFFFu), "white");
        Track(tex);
        auto sp = std::make_shared<Sprite>();
        sp->path = "white";
        sp->texture = tex;
        // At 6 pixels per unit this 6x6 rect measures exactly 1x1 world units.
        sp->rect = {1, 1, 6, 6};  // inner pixels: no filtering seams at the edge
        sp->pixelsPerUnit = 6.f;
        s.white = sp;
    }
    return s.white;
}

// Sprites still held elsewhere live on through their shared pointers. The uploader stays set, and
// the next White call builds a new sprite.
void SpriteLibrary::Clear() {
    auto& s = L();
    s.library.Clear();
    s.white.reset();
}

}  // namespace engine
