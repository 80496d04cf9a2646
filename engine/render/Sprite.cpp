#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"

namespace engine {

namespace {

struct LibraryState {
    std::string root;
    std::map<std::string, SpritePtr> cache;
    std::vector<std::weak_ptr<Texture>> textures;
    void (*upload)(Texture&) = nullptr;
    SpritePtr white;
};

LibraryState& L() {
    static LibraryState s;
    return s;
}

void ApplyMeta(Sprite& s, const std::string& metaPath) {
    std::ifstream in(metaPath);
    if (!in) return;
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        std::fprintf(stderr, "engine: %s: not a JSON object; meta ignored\n", metaPath.c_str());
        return;
    }
    try {
        if (j.contains("pivot")) s.pivot = {j["pivot"][0].get<float>(), j["pivot"][1].get<float>()};
        if (j.contains("ppu")) s.pixelsPerUnit = std::max(1.f, j["ppu"].get<float>());
        if (j.contains("border"))
            for (int i = 0; i < 4; ++i) s.border[i] = j["border"][std::size_t(i)].get<float>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "engine: %s: %s; meta ignored\n", metaPath.c_str(), e.what());
    }
}

}  // namespace

SpritePtr SpriteLibrary::Get(const std::string& path) {
    auto& s = L();
    if (auto it = s.cache.find(path); it != s.cache.end()) return it->second;
    SpritePtr result;
    if (!Resources::CheckPath(path).empty()) {
        std::fprintf(stderr, "engine: sprite path \"%s\" is not a resource path\n", path.c_str());
    } else {
        std::string base = SpriteLibrary::Root() + "/" + path;
        std::string file;
        for (const char* ext : {".svg", ".png"})
            if (std::filesystem::exists(base + ext)) { file = base + ext; break; }
        SDL_Surface* surf = file.empty() ? nullptr : IMG_Load(file.c_str());
        if (!surf) {
            std::fprintf(stderr, "engine: sprite \"%s\" not found or unreadable%s%s\n", path.c_str(),
                         file.empty() ? "" : ": ", file.empty() ? "" : IMG_GetError());
        } else {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(surf);
            if (rgba) {
                auto tex = std::make_shared<Texture>(rgba->w, rgba->h, rgba, file);
                if (s.upload) s.upload(*tex);
                s.textures.push_back(tex);
                auto sp = std::make_shared<Sprite>();
                sp->path = path;
                sp->texture = tex;
                sp->rect = {0, 0, float(rgba->w), float(rgba->h)};
                ApplyMeta(*sp, base + ".json");
                result = sp;
            }
        }
    }
    s.cache[path] = result;
    return result;
}

void SpriteLibrary::SetRoot(const std::string& root) {
    L().root = root;
    L().cache.clear();
}

std::string SpriteLibrary::Root() {
    const auto& s = L();
    return s.root.empty() ? Resources::Root() + "/sprites" : s.root;
}

void SpriteLibrary::SetUploader(void (*upload)(Texture&)) {
    auto& s = L();
    s.upload = upload;
    if (!upload) return;
    for (auto& w : s.textures)
        if (auto t = w.lock(); t && !t->native) upload(*t);
}

SpritePtr SpriteLibrary::White() {
    auto& s = L();
    if (!s.white) {
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        if (surf) SDL_FillRect(surf, nullptr, 0xFFFFFFFFu);
        auto tex = std::make_shared<Texture>(8, 8, surf, "white");
        if (s.upload) s.upload(*tex);
        s.textures.push_back(tex);
        auto sp = std::make_shared<Sprite>();
        sp->path = "white";
        sp->texture = tex;
        sp->rect = {1, 1, 6, 6};  // inner pixels: no filtering seams at the edge
        sp->pixelsPerUnit = 6.f;
        s.white = sp;
    }
    return s.white;
}

void SpriteLibrary::Clear() {
    auto& s = L();
    s.cache.clear();
    s.white.reset();
}

}  // namespace engine
