#include "hud/HudTextures.h"

#include "platform/render/TextureLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Alpha of pixel (x, y) counted from the bottom-left corner.
float AlphaAt(const Engine::Texture2D& t, int x, int y) { return t.GetPixel(x, y).a; }

TEST(HudTexturesTest, EachPieceOfArtHasItsFixedSizeAndSomethingDrawn) {
    struct Case {
        std::string_view name;
        int width, height;
    };
    const Case cases[] = {
        {HudTextures::Crosshair, 64, 64},       {HudTextures::CrosshairCockpit, 96, 96},
        {HudTextures::EnemyMarker, 48, 48},     {HudTextures::TargetMarker, 48, 48},
        {HudTextures::RadarBackground, 256, 256}, {HudTextures::EnemyBlip, 32, 32},
        {HudTextures::TargetBlip, 32, 32},      {HudTextures::Compass, 128, 128},
        {HudTextures::HorizonLine, 512, 12},    {HudTextures::PitchLadder, 256, 80},
    };
    for (const Case& c : cases) {
        const auto texture = HudTextures::Get(c.name);
        ASSERT_NE(texture, nullptr) << c.name;
        EXPECT_TRUE(Engine::TextureLibrary::Has(c.name));
        EXPECT_EQ(texture->name(), c.name);
        EXPECT_EQ(texture->width(), c.width) << c.name;
        EXPECT_EQ(texture->height(), c.height) << c.name;
        int opaque = 0, clear = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) (AlphaAt(*texture, x, y) > 0.5f ? opaque : clear) += 1;
        EXPECT_GT(opaque, 0) << c.name;
        EXPECT_GT(clear, 0) << c.name;
        EXPECT_EQ(HudTextures::Get(c.name), texture) << "built once, then shared";
    }
}

TEST(HudTexturesTest, ShapesLeaveRoomForWhatTheyFrame) {
    // The radar face is drawn over the blips: faint between its lines, solid at its rim.
    const auto radar = HudTextures::Get(HudTextures::RadarBackground);
    EXPECT_LT(AlphaAt(*radar, 100, 90), 0.2f);
    EXPECT_GT(AlphaAt(*radar, 1, 128), 0.8f);
    // Markers and sights keep their middle clear, so the target stays visible.
    EXPECT_EQ(AlphaAt(*HudTextures::Get(HudTextures::EnemyMarker), 24, 24), 0.0f);
    EXPECT_EQ(AlphaAt(*HudTextures::Get(HudTextures::CrosshairCockpit), 48 + 15, 48 + 15), 0.0f);
    // The ladder tiles: drawn with texture coordinates past 0..1 it must wrap.
    EXPECT_EQ(HudTextures::Get(HudTextures::PitchLadder)->wrapMode, Engine::TextureWrapMode::Repeat);
    // The horizon has its gap at the sight.
    EXPECT_EQ(AlphaAt(*HudTextures::Get(HudTextures::HorizonLine), 256, 9), 0.0f);
    EXPECT_GT(AlphaAt(*HudTextures::Get(HudTextures::HorizonLine), 150, 9), 0.5f);
}

} // namespace
