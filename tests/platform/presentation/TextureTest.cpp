/*
 * Checks textures from their raw bytes up to the part of one that a UI image shows. Pixels are
 * stored from the bottom row up, four bytes each in the order red, green, blue, alpha. Generated
 * textures hold a recipe that runs when the pixels are first needed, on the caller's thread or
 * ahead of time on a worker, and the library hands out one shared texture per name. Sprites and
 * images then describe parts of a texture as fractions from 0 to 1.
 */
#include "platform/ui/Image.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureGenerator.h"
#include "platform/render/TextureLibrary.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

using namespace Engine;

TEST(Texture2D, StoresRowsFromTheBottomAndIgnoresPixelsOutside) {
    Texture2D t("t", 3, 2);
    t.SetPixel(0, 0, Color::red);     // bottom-left
    t.SetPixel(2, 1, Color(0, 0, 1, 0.5f));   // top-right
    t.SetPixel(5, 5, Color::white);   // outside: ignored
    EXPECT_EQ(t.pixels()[0], 255);
    // A channel sits at (row * width + column) * 4 + channel: pixel (2, 1) starts at byte 20, so
    // its blue is byte 22 and its alpha 23.
    EXPECT_EQ(t.pixels()[(1 * 3 + 2) * 4 + 2], 255);
    // 0.5 * 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(t.pixels()[(1 * 3 + 2) * 4 + 3], 128);
    EXPECT_EQ(t.GetPixel(-1, 0), Color::clear);
    const uint32_t v = t.version();
    // Apply is what changes the version, the sign that the pixels need uploading again.
    t.Apply();
    EXPECT_NE(t.version(), v);
    EXPECT_NE(Texture2D("u", 1, 1).id(), t.id());
}

TEST(TextureGenerator, DrawsTheBasicShapes) {
    const auto alpha = [](const std::shared_ptr<Texture2D>& t, int x, int y) { return t->GetPixel(x, y).a; };
    auto circle = TextureGenerator::Circle("c", 64, Color::white);
    EXPECT_FLOAT_EQ(alpha(circle, 32, 32), 1.0f);
    EXPECT_FLOAT_EQ(alpha(circle, 0, 0), 0.0f);
    // The near and far corners of this pixel lie about 31.1 and 32.5 from the middle of the image,
    // so a rim at 32 passes between them.
    const float edge = alpha(circle, 54, 54);   // straddles the rim on the diagonal: partly covered
    EXPECT_GT(edge, 0.0f);
    EXPECT_LT(edge, 1.0f);

    auto ring = TextureGenerator::Ring("r", 64, 4.0f, Color::white);
    EXPECT_FLOAT_EQ(alpha(ring, 32, 32), 0.0f);
    // The pixel's centre is 29.5 from the middle, well inside a band 4 wide that ends at 32.
    EXPECT_FLOAT_EQ(alpha(ring, 61, 32), 1.0f);

    auto cross = TextureGenerator::Crosshair("x", 64, 2.0f, 8.0f, Color::white);
    EXPECT_FLOAT_EQ(alpha(cross, 32, 32), 0.0f) << "the gap";
    // Rows and columns 31 and 32 touch the middle of the 64 pixels from either side, so these two
    // samples test an arm on each side of its centre line.
    EXPECT_FLOAT_EQ(alpha(cross, 32, 60), 1.0f);
    EXPECT_FLOAT_EQ(alpha(cross, 3, 31), 1.0f);
    EXPECT_FLOAT_EQ(alpha(cross, 10, 10), 0.0f);

    // The arrow points up: row 0 is the bottom, so y = 60 is near the tip and y = 5 is in the
    // shaft.
    auto arrow = TextureGenerator::Arrow("a", 64, Color::white);
    EXPECT_FLOAT_EQ(alpha(arrow, 31, 60), 1.0f) << "head, near the tip";
    EXPECT_FLOAT_EQ(alpha(arrow, 2, 60), 0.0f) << "beside the tip";
    EXPECT_FLOAT_EQ(alpha(arrow, 32, 5), 1.0f) << "shaft";
    EXPECT_FLOAT_EQ(alpha(arrow, 5, 5), 0.0f);

    auto box = TextureGenerator::RoundedBox("b", 100, 40, 10.0f, Color::blue, Color::red, 3.0f);
    // The corner's arc is centred on (10, 10), and this pixel's centre is about 13.4 away from it,
    // outside the radius of 10. Further along, (50, 0) lies in the 3 wide border and (50, 20) in
    // the fill.
    EXPECT_FLOAT_EQ(alpha(box, 0, 0), 0.0f) << "rounded corner";
    EXPECT_EQ(box->GetPixel(50, 20), Color::blue);
    EXPECT_EQ(box->GetPixel(50, 0), Color::red);
    // Edge pixels keep their colour; only alpha falls off.
    EXPECT_FLOAT_EQ(circle->GetPixel(54, 54).r, 1.0f);
}

TEST(TextureGenerator, PaintsATextureOnceWhenItsPixelsAreFirstUsed) {
    int shaded = 0;
    // The function is kept and runs later, so the counter it captures by reference has to outlive
    // the painting.
    auto t = TextureGenerator::Generate("lazy", 4, 2, [&shaded](Vector2 p) {
        ++shaded;
        return p.x < 2.0f ? Color::red : Color::clear;
    }, 1);
    EXPECT_EQ(shaded, 0) << "made, not yet painted";
    EXPECT_FALSE(t->isPainted());
    EXPECT_EQ(t->width(), 4);
    const uint32_t version = t->version();
    EXPECT_EQ(t->GetPixel(0, 1), Color::red);
    // Asking for one pixel paints the whole texture: 4 * 2 = 8 calls, one per pixel. The count
    // stays at 8 through the later edit and reads.
    EXPECT_EQ(shaded, 8);
    EXPECT_EQ(t->version(), version) << "painting is not an edit: no new upload";
    t->SetPixel(3, 0, Color::blue);   // an edit after painting keeps both
    EXPECT_EQ(t->pixels()[(0 * 4 + 3) * 4 + 2], 255);
    EXPECT_EQ(t->GetPixel(1, 0), Color::red);
    EXPECT_EQ(shaded, 8);

    // The first use may also be a write: the painting comes first, the edit over it.
    auto u = TextureGenerator::Circle("lazy circle", 8, Color::white);
    u->SetPixel(0, 0, Color::green);
    EXPECT_EQ(u->GetPixel(0, 0), Color::green);
    EXPECT_FLOAT_EQ(u->GetPixel(4, 4).a, 1.0f);
}

// A texture large enough to be painted in bands on several threads comes out whole: every row in
// its place. The shade is linear, so each pixel is the shade at its centre.
TEST(TextureGenerator, PaintsALargeTextureWholeRowByRow) {
    // 401 is prime, so bands of several rows cannot all be the same height and the last rows need
    // care.
    constexpr int w = 640, h = 401;
    auto t = TextureGenerator::Generate("bands", w, h, [](Vector2 p) {
        return Color(p.x / static_cast<float>(w), p.y / static_cast<float>(h), 0.5f, 1.0f);
    });
    // Mismatches are counted, so a misplaced band gives one failure instead of one for each of
    // 256,640 pixels.
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* at = &t->pixels()[(static_cast<size_t>(y) * w + x) * 4];
            const int r = Texture2D::ToByte((static_cast<float>(x) + 0.5f) / w);
            const int g = Texture2D::ToByte((static_cast<float>(y) + 0.5f) / h);
            // One level of difference is allowed for rounding. Neighbouring rows are 255 / 401,
            // about 0.64 of a level, apart in green, so a band many rows out of place is far
            // beyond it.
            if (std::abs(at[0] - r) > 1 || std::abs(at[1] - g) > 1 || at[3] != 255) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

TEST(TextureLibrary, BuildsEachNamedTextureOnceAtItsSize) {
    auto first = TextureLibrary::Get("crosshair");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, TextureLibrary::Get("crosshair"));
    EXPECT_EQ(first->width(), 64);
    EXPECT_EQ(TextureLibrary::Get("roundedbox")->height(), 48);
    const auto names = TextureLibrary::Names();
    for (const char* n : {"white", "circle", "ring", "crosshair", "roundedbox", "arrow"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;

    // Has to exist before the failing lookup, or the message would not land in the log checked
    // below.
    Testing::TestWorld w;   // captures the log
    EXPECT_EQ(TextureLibrary::Get("no such art"), nullptr);
    EXPECT_TRUE(w.log().Contains("no such art"));

    TextureLibrary::Register("test blip", [] { return TextureGenerator::Circle("test blip", 8, Color::green); });
    auto blip = TextureLibrary::Get("test blip");
    ASSERT_NE(blip, nullptr);
    EXPECT_EQ(blip->width(), 8);
}

// A scene names what its first frame draws; those textures are painted on a worker thread, once,
// and the library still hands out the same texture.
TEST(TextureLibrary, PaintsNamedTexturesAheadOnAWorkerThreadOnce) {
    // Static, because the builder is handed to the library and might run after this function
    // returns; atomic, because the worker writes them while this thread reads them.
    static std::atomic<int> paintings = 0;
    static std::atomic<bool> paintedHere = false;
    const std::thread::id here = std::this_thread::get_id();
    TextureLibrary::Register("test ahead", [here] {
        return Texture2D::CreatePainted("test ahead", 8, 8, [here](int, int, std::vector<uint8_t>& pixels) {
            ++paintings;
            paintedHere = std::this_thread::get_id() == here;
            pixels.assign(8 * 8 * 4, 200);
        });
    });
    Testing::TestWorld w;   // captures the log
    TextureLibrary::Prepare({"test ahead", "test nowhere"});
    const auto texture = TextureLibrary::Get("test ahead");
    ASSERT_NE(texture, nullptr);
    // Waits up to 2000 * 5 ms, 10 seconds, and asks only isPainted. Reading a pixel here would
    // paint the texture on this thread and hide whether the worker did it.
    for (int k = 0; k < 2000 && !texture->isPainted(); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(texture->isPainted());
    EXPECT_FALSE(paintedHere);
    EXPECT_EQ(texture->GetPixel(3, 3).r, 200.0f / 255.0f);
    // Already painted, so preparing it again must not run the painter: the count below stays at 1.
    TextureLibrary::Prepare({"test ahead"});
    EXPECT_EQ(TextureLibrary::Get("test ahead"), texture);
    EXPECT_EQ(paintings, 1);
    EXPECT_FALSE(w.log().Contains("test nowhere")) << "left to Get to report";
}

TEST(Sprite, CoversItsRectOfTheTexture) {
    auto atlas = TextureGenerator::Solid("atlas", 128, 64, Color::white);
    auto sprite = Sprite::Create(atlas, Rect(32, 16, 64, 32), "lock");
    // Each side is divided by the texture's own size: 32 / 128 and 16 / 64 give the corner, 64 /
    // 128 and 32 / 64 the extent.
    EXPECT_EQ(sprite->uv(), Rect(0.25f, 0.25f, 0.5f, 0.5f));
    // Left out, the name is taken from the texture and the rectangle is the whole of it.
    EXPECT_EQ(Sprite::Create(atlas)->name(), "atlas");
    EXPECT_EQ(Sprite::Create(atlas)->uv(), Rect(0, 0, 1, 1));
}

TEST(Image, FillAmountIsAFractionAndPicksThePartShown) {
    Image image(Sprite::Create(TextureGenerator::Solid("bar", 10, 10, Color::white)));
    struct Case {
        float set, stored;
    };
    // Values outside 0..1 are held to the nearer end. NaN compares false with every number, so it
    // needs its own answer, which is 0.
    for (const Case c : {Case{0.35f, 0.35f}, Case{1.8f, 1.0f}, Case{-0.5f, 0.0f},
                         Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        image.SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.stored) << c.set;
    }
    image.SetFillAmount(0.25f);
    EXPECT_EQ(image.VisibleFraction(), Rect(0, 0, 1, 1)) << "a Simple image shows all of itself";
    image.type = ImageType::Filled;
    EXPECT_EQ(image.VisibleFraction(), Rect(0, 0, 0.25f, 1));
    // Origin 1 fills from the far end, so the visible quarter starts at 1 - 0.25 = 0.75.
    image.fillOrigin = 1;
    EXPECT_EQ(image.VisibleFraction(), Rect(0.75f, 0, 0.25f, 1));
    image.fillMethod = FillMethod::Vertical;
    image.fillOrigin = 0;
    EXPECT_EQ(image.VisibleFraction(), Rect(0, 0, 1, 0.25f));
    // The sprite covers its whole texture, so the visible part has the same numbers in texture
    // coordinates.
    EXPECT_EQ(image.VisibleUv(), Rect(0, 0, 1, 0.25f));
}
