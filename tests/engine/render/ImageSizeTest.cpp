/*
 * Checks that image sizes can be read from file headers, that they agree with the full decoder,
 * and that sprites rely on them to put off decoding. The fixture gives each test a temporary
 * folder, into which small files are written before the code under test opens them by path.
 * Decoders and the sprite library's root are program-wide state, so tests that need decoding
 * install the decoders first, and the library test resets the root at its end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ImageSize.h"
#include "engine/render/SoftwareRaster.h"
#include "engine/render/Sprite.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ImageSizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("ov-imagesize-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir / name).string();
        // The stream is a temporary that is flushed and closed at the end of this statement, so
        // the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    fs::path dir;
};

}  // namespace

TEST_F(ImageSizeTest, ReadsTheSizeFromTheHeaderOrSaysWhyNot) {
    // The length is given because the data contains zero bytes, at which a plain C string would
    // end. Width and height are big-endian: 0x012c is 300 and 0x20 is 32. Cutting the data to 20
    // bytes below keeps the width but loses the height.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\x2c\0\0\0\x20\x08\x06\0\0\0", 29);
    const struct {
        const char* name;
        std::string bytes;
        int w, h;  // 0: unreadable
    } cases[] = {
        {"plain.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="48"><rect/></svg>)", 120, 48},
        {"prolog.svg", "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" -->\n<svg\n  viewBox='0 0 64 32'\n  width = '30px' >", 30, 32},
        {"viewbox.svg", R"(<svg viewBox="-5,-5 200 100" xmlns="http://www.w3.org/2000/svg"/>)", 200, 100},
        {"units.svg", R"(<svg width="1in" height="72pt" stroke-width="9"></svg>)", 96, 96},
        {"fraction.svg", R"(<svg width="10.7" height="3.2"></svg>)", 10, 3},
        {"svgz.svg", R"(<svgfoo width="5" height="5"/>)", 0, 0},
        {"percent.svg", R"(<svg width="100%" height="100%"></svg>)", 0, 0},
        {"nosize.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>)", 0, 0},
        {"open.svg", R"(<svg width="10" height="10")", 0, 0},
        {"image.png", png, 300, 32},
        {"short.png", png.substr(0, 20), 0, 0},
        {"empty.svg", "", 0, 0},
    };
    // What the less plain rows show: a tag inside a comment is skipped; a missing height comes
    // from the viewBox while the width keeps its own value (30 by 32); 1in and 72pt are both 96
    // px; stroke-width is not taken for width; fractions are cut off, so 10.7 gives 10.
    // Percentages without a viewBox give no size, nor does a tag that is not closed.
    for (const auto& c : cases) {
        int w = -1, h = -1;
        std::string error;
        const bool ok = ReadImageSize(Write(c.name, c.bytes), w, h, error);
        EXPECT_EQ(ok, c.w > 0) << c.name << ": " << error;
        if (c.w > 0) {
            EXPECT_EQ(w, c.w) << c.name;
            EXPECT_EQ(h, c.h) << c.name;
        } else {
            EXPECT_FALSE(error.empty()) << c.name;
        }
    }
    int w = 0, h = 0;
    std::string error;
    EXPECT_FALSE(ReadImageSize((dir / "missing.svg").string(), w, h, error));
    // A folder or a pipe is refused at once, not waited on.
    std::filesystem::create_directories(dir / "folder.svg");
    // Opening a pipe for reading normally blocks until a writer appears. None does here, so code
    // that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo((dir / "pipe.svg").c_str(), 0600), 0);
    for (const char* name : {"folder.svg", "pipe.svg"}) {
        error.clear();
        EXPECT_FALSE(ReadImageSize((dir / name).string(), w, h, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

// The header gives every sprite of the game the size the image decoder gives it.
TEST_F(ImageSizeTest, HeaderSizesMatchTheDecoderForEverySprite) {
    InstallFileDecoders();
    int checked = 0;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(OV_ASSETS_DIR) / "sprites")) {
        const std::string ext = e.path().extension().string();
        if (ext != ".svg" && ext != ".png") continue;
        int w = 0, h = 0;
        std::string error;
        ASSERT_TRUE(ReadImageSize(e.path().string(), w, h, error)) << e.path() << ": " << error;
        Bitmap pixels;
        ASSERT_TRUE(ImageCodec::DecodeFile(e.path().string(), pixels, error)) << e.path() << ": " << error;
        EXPECT_EQ(w, pixels.width) << e.path();
        EXPECT_EQ(h, pixels.height) << e.path();
        ++checked;
    }
    // Without this lower bound, an empty sprite folder would let the loop pass with nothing
    // compared.
    EXPECT_GT(checked, 100);
}

// Loading a sprite reads its header only: the texture has the size and no pixels until a
// back-end decodes it where it is drawn; a file without a usable header gives no sprite.
TEST_F(ImageSizeTest, SpritesLoadWithoutDecodingTheirPixels) {
    InstallFileDecoders();
    Write("box.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20" fill="#f00"/></svg>)");
    Write("broken.svg", "not an image");
    Write("box.json", R"({"ppu": 20})");
    // The root is set before the library is cleared and asked for "box", so the sprite comes from
    // the files just written.
    SpriteLibrary::SetRoot(dir.string());
    SpriteLibrary::Clear();
    auto box = SpriteLibrary::Get("box");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->texture, nullptr);
    EXPECT_TRUE(box->texture->decodedOnDemand());
    EXPECT_TRUE(box->texture->pixels().empty());
    EXPECT_EQ(box->texture->width(), 40);
    EXPECT_EQ(box->texture->source(), (dir / "box.svg").string());
    // 40 by 20 pixels at the 20 pixels per unit from box.json make 2 by 1 world units.
    EXPECT_FLOAT_EQ(box->worldSize().x, 2.f);
    EXPECT_FLOAT_EQ(box->worldSize().y, 1.f);
    // The decoder scales an SVG to the size asked for.
    Bitmap twice;
    std::string error;
    ASSERT_TRUE(ImageCodec::current()->DecodeSized(box->texture->source(), 80, 40, twice, error)) << error;
    EXPECT_EQ(twice.width, 80);
    EXPECT_EQ(twice.height, 40);
    EXPECT_EQ(twice.at(40, 20)[0], 255);
    // Drawn on the CPU, the sprite is decoded for the picture (not drawn as a white box).
    DrawList list;
    // The quad covers 8 by 4 of the 10 by 6 picture, so (4, 2) lies inside it and (9, 5) outside,
    // where the black background must remain. The second channel tells the red sprite from a white
    // box, which would have 255 there too.
    const Vec2 corners[4] = {{0, 0}, {8, 0}, {8, 4}, {0, 4}};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.Quad(box->texture.get(), corners, uv, Color::White());
    Bitmap picture(10, 6);
    RasterizeDrawList(list, Color::Black(), picture);
    EXPECT_EQ(picture.at(4, 2)[0], 255);
    EXPECT_EQ(picture.at(4, 2)[1], 0);
    EXPECT_EQ(picture.at(9, 5)[0], 0);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(SpriteLibrary::Get("broken"), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("\"broken\" unreadable"), std::string::npos);
    // TearDown deletes the folder, while the library outlives the test and must not go on pointing
    // into it.
    SpriteLibrary::SetRoot("");
    SpriteLibrary::Clear();
}
