#include "platform/ui/ImageGeometry.h"
#include "platform/render/TextureLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

// Area of a fan (centre first) by the shoelace formula, in fractions of the rectangle.
float FanArea(const std::vector<Vector2>& fan) {
    float area = 0.0f;
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vector2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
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
        if (fan.empty() || c.meanX == 0.0f) continue;
        float mean = 0.0f;
        for (size_t i = 1; i < fan.size(); ++i) mean += fan[i].x;
        EXPECT_NEAR(mean / static_cast<float>(fan.size() - 1), c.meanX, 0.1f) << c.amount;
        EXPECT_EQ(fan[1], Vector2(0.5f, 1.0f));   // every pie starts at the top centre
    }
}

} // namespace
} // namespace Engine
