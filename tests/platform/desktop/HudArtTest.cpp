/*
 * Checks HUD art by measuring it instead of comparing it with stored pictures. The vertices of a
 * radial fill are turned into an area and a mean x, which shows both how much is filled and on
 * which side. Textures fetched by name are checked for size and for having both solid and fully
 * clear pixels. The pitch ladder is also checked row by row for where its rungs sit.
 */
#include "platform/ImageGeometry.h"
#include "platform/TextureLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

// Area of a fan (centre first) by the shoelace formula, in fractions of the rectangle.
float FanArea(const std::vector<Vector2>& fan) {
    float area = 0.0f;
    // Written as i + 1 < size, the test cannot wrap around for an empty fan, which gives area 0
    // without fan[0] being read.
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vector2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
        // The absolute value makes the area the same for either winding, so clockwise and
        // anticlockwise pies can share this helper.
        area += 0.5f * std::fabs(a.x * b.y - a.y * b.x);
    }
    return area;
}

TEST(ImageGeometryTest, RadialFanCoversTheFilledShareOnTheRightSide) {
    struct Case {
        float amount;
        bool clockwise;
        float area;
        float meanX;   // which side of the centre line the pie lies on
    };
    // A meanX of 0 skips the side check, as a 0.625 pie spreads over both halves. Amounts above 1
    // count as full, and NaN counts as empty.
    const Case cases[] = {{0.0f, true, 0.0f, 0.5f},   {0.25f, true, 0.25f, 0.75f}, {0.25f, false, 0.25f, 0.25f},
                          {0.5f, true, 0.5f, 0.75f},  {0.625f, true, 0.625f, 0.0f},  {1.0f, true, 1.0f, 0.5f},
                          {1.7f, true, 1.0f, 0.5f},   {NAN, true, 0.0f, 0.5f}};
    for (const Case& c : cases) {
        const auto fan = ImageGeometry::RadialFan(c.amount, c.clockwise);
        EXPECT_NEAR(FanArea(fan), c.area, 1e-4f) << c.amount;
        for (const Vector2& p : fan) {
            EXPECT_GE(p.x, -1e-5f);
            EXPECT_LE(p.x, 1.0f + 1e-5f);
            EXPECT_GE(p.y, -1e-5f);
            EXPECT_LE(p.y, 1.0f + 1e-5f);
        }
        // The empty check must come first: size() - 1 would wrap around below, and fan[1] would
        // not exist.
        if (fan.empty() || c.meanX == 0.0f) continue;
        float mean = 0.0f;
        for (size_t i = 1; i < fan.size(); ++i) mean += fan[i].x;
        // This averages the rim's vertices, not its area, hence the wide tolerance. A quarter pie
        // with rim points (0.5, 1), (1, 1) and (1, 0.5) averages 0.83 against the expected 0.75.
        EXPECT_NEAR(mean / static_cast<float>(fan.size() - 1), c.meanX, 0.1f) << c.amount;
        EXPECT_EQ(fan[1], Vector2(0.5f, 1.0f));   // every pie starts at the top centre
    }
}

TEST(HudTexturesTest, TheHudArtIsBuiltAtItsFixedSizes) {
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {{"crosshair", 64, 64},  {"lockmarker", 64, 64},   {"lockmarker_locked", 64, 64},
                          {"radar", 128, 128},    {"blip", 16, 16},         {"compass", 360, 24},
                          {"horizon", 512, 8},    {"pitchladder", 256, 608}, {"stick_base", 160, 160},
                          {"stick_knob", 72, 72}, {"fire_button", 128, 128}};
    for (const Case& c : cases) {
        const auto t = TextureLibrary::Get(c.name);
        ASSERT_TRUE(t) << c.name;
        EXPECT_EQ(t->width(), c.width) << c.name;
        EXPECT_EQ(t->height(), c.height) << c.name;
        int opaque = 0, clear = 0;
        // Alpha is every fourth byte, starting at index 3. Values from 1 to 128 count as neither
        // opaque nor clear.
        for (size_t i = 3; i < t->pixels().size(); i += 4) {
            opaque += t->pixels()[i] > 128;
            clear += t->pixels()[i] == 0;
        }
        EXPECT_GT(opaque, 0) << c.name << " draws something";
        EXPECT_GT(clear, 0) << c.name << " leaves the view through somewhere";
    }
    EXPECT_EQ(TextureLibrary::Get("compass")->wrapMode, TextureWrapMode::Repeat);
}

// Nineteen rungs from -90 to +90 degrees span 18 * 32 = 576 rows. With 16 rows of margin at each
// end that makes the texture's height of 608.
TEST(HudTexturesTest, PitchLadderRungsSitEveryTenDegrees) {
    const auto ladder = TextureLibrary::Get("pitchladder");
    // Rung k (k = 0 at -90 degrees) is at y = 16 + 32 k; the horizon rung (k = 9) is left out.
    const auto row = [&](int y) {
        int n = 0;
        for (int x = 0; x < ladder->width(); ++x) n += ladder->GetPixel(x, y).a > 0.5f;
        return n;
    };
    EXPECT_GT(row(16 + 32 * 10), 100);   // +10 degrees: solid
    EXPECT_GT(row(16 + 32 * 8), 50);     // -10 degrees: dashed
    EXPECT_LT(row(16 + 32 * 8), row(16 + 32 * 10));
    EXPECT_EQ(row(16 + 32 * 9), 0);
    EXPECT_EQ(row(16 + 32 * 10 + 16), 0);  // between rungs
}

} // namespace
} // namespace Engine
