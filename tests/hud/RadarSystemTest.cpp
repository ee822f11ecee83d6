/*
 * Runs a RadarSystem on a jet in a test scene, one frame at a time, and checks the GUI draw
 * commands that come out: which blips appear, where, how large, in what order and colour. The
 * tests share one pattern: build the radar with a few settings, place tagged objects relative to
 * the jet, run a frame, then read the commands back by texture. Screen coordinates grow rightward
 * and downward, so north on the map means a smaller y.
 */
#include "hud/RadarSystem.h"

#include "hud/HudScene.h"
#include "platform/math/MathTestHelpers.h"

#include <optional>

namespace {

using namespace HudTesting;
using Engine::GameObject;
using Engine::Vector2;
using MathTesting::Near;

// Away from the origin, so a radar that plotted world positions instead of offsets from the jet
// would fail the position checks.
const Vector3 kJet{1000, 50, -300};

// The blip texture is both what the radar draws with and what Blip() searches for, so a test
// wanting another size must replace it before calling Radar().
struct RadarSystemTest : HudScene {
    std::shared_ptr<Engine::Texture2D> blip = Art("blip", 10, 10);

    // A 400-pixel radar in the top-left corner on the player's jet, showing "Enemy" objects; its
    // centre is at (200, 200).
    RadarSystem* Radar(const std::function<void(RadarSystem&)>& configure = {}) {
        Engine::World::BuildScope scope(w.world());
        GameObject* jet = w.Create("jet");
        jet->transform().SetPosition(kJet);
        auto* radar = jet->AddComponent<RadarSystem>();
        radar->EnemyTag = {"Enemy"};
        radar->Navtexture = {blip};
        // Runs last, so a test's own settings override the defaults above.
        if (configure) configure(*radar);
        return radar;
    }
    // The one blip drawn, if any.
    std::optional<GuiDrawCommand> Blip() {
        const auto blips = DrawnWith(blip);
        // More than one match fails the test here but still returns the first. Callers therefore
        // keep a single "Enemy" active at a time.
        EXPECT_LE(blips.size(), 1u);
        if (blips.empty()) return std::nullopt;
        return blips[0];
    }
};

TEST_F(RadarSystemTest, ShowsObjectsInRangeAtTheirOffsetFromThePlayerInATopView) {
    Radar();
    struct Case {
        const char* what;
        Vector3 offset;
        std::optional<Vector2> centre;
    };
    // Range is measured in three dimensions, position in two: (80, 70, 0) is about 106 long and
    // drops out, while (80, 50, 0) is about 94 and shows at 200 + 80 = 280, its height ignored.
    const Case cases[] = {
        {"100 east: 100 pixels right", {100, 0, 0}, Vector2{300, 200}},
        {"101 east: out of range", {101, 0, 0}, std::nullopt},
        {"60 north: up the screen", {0, 0, 60}, Vector2{200, 140}},
        {"south-west", {-30, 0, -40}, Vector2{170, 240}},
        {"height counts toward the range", {80, 70, 0}, std::nullopt},
        {"height does not move the blip", {80, 50, 0}, Vector2{280, 200}},
    };
    for (const Case& c : cases) {
        GameObject* enemy = Tagged("Enemy", kJet + c.offset);
        Frame();
        const auto drawn = Blip();
        // Has to be an ASSERT: the check below dereferences the expected centre whenever something
        // was drawn.
        ASSERT_EQ(drawn.has_value(), c.centre.has_value()) << c.what;
        if (drawn) {
            EXPECT_TRUE(SameRect(drawn->rect, {c.centre->x - 5, c.centre->y - 5, 10, 10})) << c.what;
        }
        // Takes this enemy off the radar before the next case, which expects one blip at most.
        enemy->SetActive(false);
    }
    // Only 10 units away, so its tag is the only thing that can keep it off the radar.
    Tagged("Untagged", kJet + Vector3(10, 0, 0));
    Frame();
    EXPECT_FALSE(Blip().has_value());
}

TEST_F(RadarSystemTest, DrawsOnlyBlipsThatLieWhollyInsideTheRadarCircle) {
    blip = Art("wide blip", 11, 11);   // half its width is 5
    // A range far beyond these offsets leaves the circle as the only reason for a blip to be
    // missing.
    Radar([](RadarSystem& r) { r.Distance = 1000; });
    struct Case {
        const char* what;
        Vector3 offset;
        bool shown;
    };
    // A blip shows while its distance from the centre plus 5 is strictly below the radius of 200.
    // 194.5 gives 199.5 and shows, 195 gives exactly 200 and doesn't. On the diagonal, 138 each
    // way is about 195.2, giving 200.2, and 135 is about 190.9, giving 195.9.
    const Case cases[] = {
        {"edge 199.5 from the centre", {194.5f, 0, 0}, true},
        {"edge on the circle", {195, 0, 0}, false},
        {"edge on the circle, north", {0, 0, 195}, false},
        {"inside the square's corner but past the circle", {138, 0, 138}, false},
        {"diagonal, inside", {135, 0, -135}, true},
    };
    for (const Case& c : cases) {
        GameObject* enemy = Tagged("Enemy", kJet + c.offset);
        Frame();
        EXPECT_EQ(Blip().has_value(), c.shown) << c.what;
        enemy->SetActive(false);
    }
}

TEST_F(RadarSystemTest, ScaleIsWorldUnitsPerPixelAndShrinksBlipsAboveOne) {
    RadarSystem* radar = Radar();
    struct Case {
        float scale;
        float east;
        std::optional<float> centreX;   // blip centre, pixels
        float blipSize;
        float scaleAfter;
    };
    // The blip's centre is 200 + east / Scale: 150 / 2 gives 275, 40 / 0.5 gives 280. At 0.5 the
    // range shrinks to 50 units, which hides the enemy at 60.
    const Case cases[] = {
        {2, 150, 275, 5, 2},
        {2, 210, std::nullopt, 5, 2},   // range is Distance · Scale = 200
        {0.5f, 40, 280, 10, 0.5f},      // blips keep their size below 1
        {0.5f, 60, std::nullopt, 10, 0.5f},
        {0, 100, 300, 10, 1},           // 0 or less is taken as 1, and stays so
        {-3, 100, 300, 10, 1},
    };
    for (const Case& c : cases) {
        radar->Scale = c.scale;
        GameObject* enemy = Tagged("Enemy", kJet + Vector3(c.east, 0, 0));
        Frame();
        // The radar writes the corrected scale back to its own field during the frame, so each
        // case sets Scale afresh.
        EXPECT_FLOAT_EQ(radar->Scale, c.scaleAfter) << c.scale;
        const auto drawn = Blip();
        ASSERT_EQ(drawn.has_value(), c.centreX.has_value()) << c.scale << " " << c.east;
        if (drawn) {
            const float half = c.blipSize / 2;
            EXPECT_TRUE(SameRect(drawn->rect, {*c.centreX - half, 200 - half, c.blipSize, c.blipSize})) << c.scale;
        }
        enemy->SetActive(false);
    }
}

TEST_F(RadarSystemTest, PlacesTheSquareAgainstTheChosenEdge) {
    auto background = Art("radar face");
    RadarSystem* radar = Radar([&](RadarSystem& r) {
        r.Size = 100;
        r.PositionOffset = {7, 9};
        r.NavBG = background;
    });
    // Screen 1281 x 721: half its width is 640.
    struct Case {
        Alignment alignment;
        Vector2 corner;
    };
    // The offset is added rightward and downward whichever edge is chosen: right is 1281 - 100 + 7
    // = 1188, bottom is 721 - 100 + 9 = 630, the middle is 640 - 50 + 7 = 597. MiddleTop also sits
    // one full Size lower, at 100 + 9 = 109.
    const Case cases[] = {
        {Alignment::None, {7, 9}},          {Alignment::LeftTop, {7, 9}},
        {Alignment::RightTop, {1188, 9}},   {Alignment::LeftBot, {7, 630}},
        {Alignment::RightBot, {1188, 630}}, {Alignment::MiddleTop, {597, 109}},
        {Alignment::MiddleBot, {597, 630}},
    };
    for (const Case& c : cases) {
        radar->PositionAlignment = c.alignment;
        Frame();
        const int which = static_cast<int>(c.alignment);
        EXPECT_TRUE(Near(radar->inposition, c.corner)) << which;
        ASSERT_EQ(DrawnWith(background).size(), 1u) << which;
        EXPECT_TRUE(SameRect(DrawnWith(background)[0].rect, {c.corner.x, c.corner.y, 100, 100})) << which;
    }
}

TEST_F(RadarSystemTest, BlipsPerTagThenTheBackgroundOverThemThenTheCompass) {
    auto targetBlip = Art("target blip", 12, 12), background = Art("radar face", 64, 64), compass = Art("compass");
    Radar([&](RadarSystem& r) {
        r.EnemyTag = {"Enemy", "Targets"};
        r.Navtexture = {blip, targetBlip};
        r.NavBG = background;
        r.NavCompass = compass;
        // The alpha of 0.1 here must not reach the screen: the colour expected below takes red,
        // green and blue from ColorMult but its alpha from Alpha.
        r.ColorMult = {0.2f, 0.4f, 0.6f, 0.1f};
        r.Alpha = 0.8f;
    });
    Tagged("Enemy", kJet + Vector3(50, 0, 0));
    Tagged("Targets", kJet + Vector3(0, 0, 30));
    Frame();
    const auto& drawn = Drawn();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].texture, blip.get());
    EXPECT_EQ(drawn[1].texture, targetBlip.get());
    EXPECT_TRUE(SameRect(drawn[1].rect, {200 - 6, 170 - 6, 12, 12}));
    EXPECT_EQ(drawn[2].texture, background.get());
    EXPECT_TRUE(SameRect(drawn[2].rect, {0, 0, 400, 400}));
    EXPECT_EQ(drawn[3].texture, compass.get());
    // Odd texture sizes are halved in whole pixels: 33 x 21 is placed 16 and 10 before the centre.
    EXPECT_TRUE(SameRect(drawn[3].rect, {200 - 16, 200 - 10, 33, 21}));
    for (const GuiDrawCommand& c : drawn) EXPECT_EQ(c.color, (Engine::Color{0.2f, 0.4f, 0.6f, 0.8f}));
}

TEST_F(RadarSystemTest, TurningMapPutsTheHeadingUpAndKeepsTheCompassStill) {
    auto compass = Art("compass");
    RadarSystem* radar = Radar([&](RadarSystem& r) { r.NavCompass = compass; });
    radar->transform().SetRotation(Quaternion::Euler(0, 90, 0));   // heading east
    Tagged("Enemy", kJet + Vector3(100, 0, 0));

    // The blip is still laid out north up, at (300, 200); the turn is in the draw command's
    // matrix, so the test sends that point through it.
    radar->MapRotation = true;
    Frame();
    ASSERT_TRUE(Blip().has_value());
    // The enemy east of the jet, dead ahead, shows straight up from the centre.
    EXPECT_TRUE(Near(Blip()->matrix.MultiplyPoint3x4({300, 200, 0}), {200, 100, 0}, 1e-3f));
    EXPECT_TRUE(Near(DrawnWith(compass)[0].matrix.MultiplyPoint3x4({300, 200, 0}), {300, 200, 0}, 1e-3f));

    // A fixed map, north up: the compass turns with the heading instead.
    radar->MapRotation = false;
    Frame();
    EXPECT_EQ(Blip()->matrix, Engine::Matrix4x4::identity);
    // Heading 90 turns the compass a quarter clockwise, taking the point right of the centre to
    // the one below it.
    EXPECT_TRUE(Near(DrawnWith(compass)[0].matrix.MultiplyPoint3x4({300, 200, 0}), {200, 300, 0}, 1e-3f));
}

TEST_F(RadarSystemTest, CentresOnTheChosenPlayerObject) {
    GameObject* other = w.Create("wingman");
    other->transform().SetPosition({0, 0, 0});
    // The radar still sits on the jet, over 1000 units from this enemy, so a blip at 200 - 70 =
    // 130 can only come from centring on the wingman.
    Radar([&](RadarSystem& r) { r.Player = other; });
    Tagged("Enemy", {-70, 0, 0});
    Frame();
    ASSERT_TRUE(Blip().has_value());
    EXPECT_TRUE(SameRect(Blip()->rect, {130 - 5, 200 - 5, 10, 10}));
}

TEST_F(RadarSystemTest, HiddenDrawsNothingAndATagWithoutABlipIsSkippedWithALogLine) {
    RadarSystem* radar = Radar([&](RadarSystem& r) {
        r.EnemyTag = {"Untextured", "Enemy"};
        r.Navtexture = {blip};   // one short
        // Textures pair with tags by index, so after the swap "Enemy" has the blip and
        // "Untextured", now second, has none.
        std::swap(r.EnemyTag[0], r.EnemyTag[1]);
    });
    Tagged("Enemy", kJet + Vector3(10, 0, 0));
    Tagged("Untextured", kJet + Vector3(0, 0, 10));
    // Several frames, to show that the missing texture is logged once and not on every frame.
    Frames(3);
    EXPECT_EQ(Drawn().size(), 1u);
    EXPECT_TRUE(Blip().has_value());
    EXPECT_EQ(w.log().Count("no blip texture for tag 'Untextured'"), 1);

    radar->Show = false;
    Frame();
    EXPECT_TRUE(Drawn().empty());
}

} // namespace
