#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Pixels in memory: RGBA, 8 bits a channel, rows from the top, no padding.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Bitmap() = default;
    // A bitmap of one colour (0xRRGGBBAA).
    Bitmap(int w, int h, std::uint32_t fill = 0) : width(w), height(h), rgba(std::size_t(w) * std::size_t(h) * 4) {
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = std::uint8_t(fill >> 24);
            rgba[i + 1] = std::uint8_t(fill >> 16);
            rgba[i + 2] = std::uint8_t(fill >> 8);
            rgba[i + 3] = std::uint8_t(fill);
        }
    }
    bool empty() const { return rgba.empty(); }
    std::uint8_t* at(int x, int y) { return rgba.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4; }
    const std::uint8_t* at(int x, int y) const {
        return rgba.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    }
    // Copies the w x h block at (sx, sy) of `src` to (dx, dy); the caller keeps both inside.
    void Blit(const Bitmap& src, int sx, int sy, int w, int h, int dx, int dy) {
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* from = src.at(sx, sy + y);
            std::uint8_t* to = at(dx, dy + y);
            for (std::size_t i = 0; i < std::size_t(w) * 4; ++i) to[i] = from[i];
        }
    }
};

}  // namespace engine
