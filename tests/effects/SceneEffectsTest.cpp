// The scenes' timed effects on small fixture scenes: voice lines, the staged reveal, the texts that
// go, the double tap, the turning props and camera, the fading light, the one-shot push and the
// drawing order, and the lit half of an ON / OFF pair.

#include "effects/AddForce.h"
#include "effects/CameraRotator.h"
#include "effects/FlashLight.h"
#include "effects/PlayAnimatins.h"
#include "effects/PlayVoice.h"
#include "effects/ToggleLook.h"
#include "effects/TouchCounter.h"
#include "effects/Utils.h"
#include "effects/WheelMover.h"
#include "effects/textoffscript.h"
#include "effects/textscript.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/input/OnScreenControls.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Animation.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

// Length of one test frame in seconds. The timing tests stop one frame short of a deadline and one
// frame past it, so a timer that is off by more than a frame fails while rounding of the frame sum
// does not matter.
constexpr double kFrame = Engine::Testing::TestWorld::kFrame;

// Whether each object is active, as a string of 0 and 1.
template <class Objects>
std::string Pattern(const Objects& objects) {
    std::string s;
    for (GameObject* o : objects) s += o->activeSelf() ? '1' : '0';
    return s;
}

// A quaternion and its negative are the same rotation, hence the absolute value of the dot
// product. The 0.99999 threshold accepts rotations up to about half a degree apart, far less than
// the two and ten degree turns compared here.
bool Near(const Quaternion& a, const Quaternion& b) { return std::fabs(Quaternion::Dot(a, b)) > 0.99999f; }

TEST(PlayVoice, TheLinesComeOnAfterPausesThatAddUp) {
    Engine::Testing::TestWorld w;
    GameObject* lines[3];
    {
        // Objects built inside the scope wake together when it closes, so the voice component
        // starts with its lines and waits already filled in. The tests below that set fields
        // before the first frame build their scenes the same way.
        Engine::World::BuildScope scope(w.world());
        for (int i = 0; i < 3; ++i) {
            lines[i] = w.Create("Line" + std::to_string(i + 1));
            lines[i]->SetActive(false);
        }
        auto* voice = w.Create("Radio")->AddComponent<PlayVoice>();
        voice->Sound1 = lines[0];
        voice->Sound2 = lines[1];
        voice->Sound3 = lines[2];
        // Each wait counts from the line before it and not from the start: 1, then 1 + 2 = 3, then
        // 3 + 3 = 6 seconds.
        voice->waitForSound1 = 1;
        voice->waitForSound2 = 2;
        voice->waitForSound3 = 3;
    }
    // Checked a frame before and a frame after 1, 3 and 6 seconds.
    const std::pair<double, const char*> checks[] = {{1 - kFrame, "000"}, {1 + kFrame, "100"}, {3 - kFrame, "100"},
                                                     {3 + kFrame, "110"}, {6 - kFrame, "110"}, {6 + kFrame, "111"},
                                                     {9, "111"}};
    double at = 0;
    for (const auto& [time, pattern] : checks) {
        // The table holds absolute times, so only the difference to the last check is stepped. The
        // final entry at 9 s shows that nothing is switched off again after the third line.
        w.Step(time - at);
        at = time;
        EXPECT_EQ(Pattern(lines), pattern) << "at " << time << " s";
    }
}

// Scene for the staged reveal. Build must run before anything else, since the list is empty and
// the reveal pointer null until then.
struct Reveal : ::testing::Test {
    Engine::Testing::TestWorld w;
    std::vector<GameObject*> elements;
    PlayAnimatins* reveal = nullptr;

    void Build(int count, float step) {
        Engine::World::BuildScope scope(w.world());
        for (int i = 0; i < count; ++i) {
            auto* e = w.Create("Element" + std::to_string(i));
            // Both components start disabled, so a 1 in the pattern can only come from the reveal
            // switching them on.
            e->AddComponent<Engine::Animation>()->SetEnabled(false);
            e->AddComponent<Engine::AudioSource>()->SetEnabled(false);
            elements.push_back(e);
        }
        reveal = w.Create("Reveal")->AddComponent<PlayAnimatins>();
        for (auto* e : elements) reveal->UI.push_back(e);
        reveal->TimeToAnimate = step;
    }
    // One character per element in list order. It also requires the animation and the sound to
    // agree, so the string can be read from the animation alone.
    std::string Enabled() {
        std::string s;
        for (auto* e : elements) {
            const bool animation = e->GetComponent<Engine::Animation>()->enabled();
            const bool sound = e->GetComponent<Engine::AudioSource>()->enabled();
            EXPECT_EQ(animation, sound) << e->name() << ": the animation and the sound come on together";
            s += animation ? '1' : '0';
        }
        return s;
    }
};

// The loop keeps its place relative to the steps: it enters one frame before step k, moves two
// frames to land one frame after it, and then goes on to one frame before step k + 1. With a 0.5 s
// step, k = 3 is checked just after 1.5 s and must read 11100000000.
TEST_F(Reveal, TenElementsComeAliveAtHalfSecondStepsAndAnEleventhStaysOff) {
    Build(11, 0.5f);
    w.Step(0.5 - kFrame);
    EXPECT_EQ(Enabled(), "00000000000");
    for (int k = 1; k <= 10; ++k) {
        w.Step(2 * kFrame);
        EXPECT_EQ(Enabled(), std::string(k, '1') + std::string(11 - k, '0')) << "step " << k;
        w.Step(0.5 - 2 * kFrame);
    }
    // Three more seconds would be room for six further steps, so the eleventh element staying off
    // is a limit of ten and not a matter of time. The index rests on the tenth element, 9.
    w.Step(3);
    EXPECT_EQ(Enabled(), "11111111110");
    EXPECT_EQ(reveal->i, 9);
}

TEST_F(Reveal, AShorterListStopsAfterItsLastElement) {
    Build(3, 0.5f);
    // Ten steps of 0.5 s would be over after 5 s, so 6 s also covers the steps that have no
    // element in a list of three. They must pass without a warning in the log.
    w.Step(6);
    EXPECT_EQ(Enabled(), "111");
    EXPECT_EQ(w.log().Count("Warning"), 0u);
}

TEST(Texts, TextoffscriptHidesItsText0_8SecondsAfterTheStart) {
    Engine::Testing::TestWorld w;
    GameObject* text = nullptr;
    {
        // The scope lets the target be assigned before the script starts counting its 0.8 seconds.
        Engine::World::BuildScope scope(w.world());
        text = w.Create("StartText");
        w.Create("Off")->AddComponent<textoffscript>()->txt = text;
    }
    w.Step(0.8 - kFrame);
    EXPECT_TRUE(text->activeSelf());
    w.Step(2 * kFrame);
    EXPECT_FALSE(text->activeSelf());
}

// The image is a child of the holder, but the two are hidden separately: activeSelf tells only an
// object's own flag, so both have to be checked.
TEST(Texts, TextscriptHidesItsImageAndHolderTimew8AfterItComesOnAndKeepsThemHidden) {
    Engine::Testing::TestWorld w;
    GameObject *holder = nullptr, *image = nullptr;
    {
        Engine::World::BuildScope scope(w.world());
        holder = w.Create("Holder");
        image = w.Create("Image", &holder->transform());
        auto* script = w.Create("Timer")->AddComponent<textscript>();
        script->txtimage = image;
        script->parent = holder;
        script->timew8 = 1.5f;
    }
    w.Step(1.5 - kFrame);
    EXPECT_TRUE(holder->activeSelf());
    w.Step(2 * kFrame);
    EXPECT_FALSE(image->activeSelf());
    EXPECT_FALSE(holder->activeSelf());
    // Switching both back on by hand is undone within a frame, so other code cannot bring them
    // back while the script is still at work.
    image->SetActive(true);
    holder->SetActive(true);
    w.Frame();
    EXPECT_FALSE(holder->activeSelf()) << "the later timers hide them again";
}

// A counter with a button that starts switched off and a text for the count. A test may still
// change the latch or the open-view setting before its first tap, because no frame has run by
// then.
struct DoubleTap : ::testing::Test {
    Engine::Testing::TestWorld w;
    GameObject* button = nullptr;
    TouchCounter* counter = nullptr;

    void SetUp() override {
        Engine::World::BuildScope scope(w.world());
        button = w.Create("Button");
        button->SetActive(false);
        counter = w.Create("Counter")->AddComponent<TouchCounter>();
        counter->Button = button;
        counter->TapCount = w.Create("TapCount")->AddComponent<Engine::Text>();
    }
    void Tap() {
        w.input().Tap(0, {300, 300});
        w.Frames(2);   // down in one frame, ended in the next
    }
};

TEST_F(DoubleTap, TwoTapsEnding0_3SecondsApartSwitchTheButtonOnForAFrame) {
    Tap();
    // A tap uses up two frames and counts when it ends. Taking two frames off the pause therefore
    // puts the ends of the two taps exactly 0.3 s apart, and the next test does the same for 0.7
    // s.
    w.Step(0.3 - 2 * kFrame);
    Tap();
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(counter->OnOffButton, TouchCounter::kOn);
    w.Frame();
    EXPECT_FALSE(button->activeSelf()) << "without a latch it falls back at the next frame";
    EXPECT_EQ(counter->OnOffButton, TouchCounter::kOff);
}

TEST_F(DoubleTap, TwoTapsEnding0_7SecondsApartDoNot) {
    Tap();
    EXPECT_EQ(counter->tapCount, 1);
    w.Step(0.7 - 2 * kFrame);
    Tap();
    EXPECT_FALSE(button->activeSelf());
    // The late tap is not added to the old one but begins a new count, so the value is 1 and not
    // 2. One more frame is run before the text is read.
    EXPECT_EQ(counter->tapCount, 1);
    w.Frame();
    EXPECT_EQ(counter->TapCount->text, "1");
}

TEST_F(DoubleTap, WithALatchASecondDoubleTapSwitchesItOff) {
    counter->latch = true;
    Tap();
    Tap();
    // A full second shows that the latched button does not fall back after a frame. It also keeps
    // the next pair apart from the first, as the pause is longer than the 0.7 s that already
    // separates taps.
    w.Step(1);
    EXPECT_TRUE(button->activeSelf());
    Tap();
    Tap();
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(counter->OnOffButton, TouchCounter::kOff);
}

TEST_F(DoubleTap, OnTheOpenViewOnlyTapsOnTheControlsOrTheUiDoNotCount) {
    counter->openViewOnly = true;
    w.Create("Hud")->AddComponent<Engine::OnScreenControls>();   // its fire button centred at (1180, 100)
    // Two quick taps on the fire button would make a double tap if they counted. The same two taps
    // at (300, 300), away from the controls, must then work, which shows that the setting filters
    // by place and does not switch the counter off.
    for (int i = 0; i < 2; ++i) {
        w.input().Tap(0, {1180, 100});
        w.Frames(2);
    }
    EXPECT_EQ(counter->tapCount, 0);
    EXPECT_FALSE(button->activeSelf());
    Tap();
    Tap();
    EXPECT_TRUE(button->activeSelf());
}

// The yaw field collects only what the drag adds, here 2 × 1, and knows nothing of the turning the
// camera does by itself. That is why a drag sets the rotation from yaw alone and drops the 30
// degrees already turned.
TEST(CameraRotator, TurnsByItselfAtItsSpeedAndADragAddsSpeedTouchToYaw) {
    Engine::Testing::TestWorld w;
    auto* cameraObject = w.Create("MenuCamera");
    auto* rotator = cameraObject->AddComponent<CameraRotator>();
    rotator->speedRotator = 30;
    rotator->speedTouch = 2;
    w.Step(1);
    EXPECT_NEAR(cameraObject->transform().eulerAngles().y, 30, 0.01);

    // One frame of drag: yaw was 0, so the object snaps to 2 degrees, not 32.
    w.input().SetControlAxis("Mouse X", 1);
    w.Frame();
    EXPECT_FLOAT_EQ(rotator->yaw, 2);
    EXPECT_TRUE(Near(cameraObject->transform().rotation(), Quaternion::Euler(0, 2, 0)));
    // With the drag released the camera turns on from where the drag left it: 2 + 30 × 0.5 = 17
    // degrees, while yaw keeps its 2.
    w.input().SetControlAxis("Mouse X", 0);
    w.Step(0.5);
    EXPECT_NEAR(cameraObject->transform().eulerAngles().y, 17, 0.01);
    EXPECT_FLOAT_EQ(rotator->yaw, 2);
}

TEST(WheelMover, TurnsAboutXThenZByTenDegreesEveryFrame) {
    Engine::Testing::TestWorld w;
    auto* prop = w.Create("Dish");
    auto* mover = prop->AddComponent<WheelMover>();
    mover->X = mover->Z = true;
    Quaternion expected = Quaternion::identity;
    for (int frame = 0; frame < 3; ++frame) {
        w.Frame(frame == 1 ? 0.1 : kFrame);   // per frame, whatever its length
        // Both turns are multiplied on the right, so they are about the prop's own axes, X before
        // Z. The order matters because the two rotations do not commute, and swapping them would
        // give another attitude from the first frame on.
        expected = expected * Quaternion::AngleAxis(10, Vector3::right) * Quaternion::AngleAxis(10, Vector3::forward);
        EXPECT_TRUE(Near(prop->transform().rotation(), expected)) << "frame " << frame;
    }
}

// The fade is linear: 1.5 − 2 × 0.5 leaves 0.5. A further second would take it to −1.5, so the
// exact 0 shows the clamp. The object without a light only has to get through the same frames.
TEST(FlashLight, FadesAtLightMultPerSecondDownToDarkAndLeavesAnObjectWithoutALightAlone) {
    Engine::Testing::TestWorld w;
    auto* flash = w.Create("Muzzle");
    auto* light = flash->AddComponent<Engine::Light>();
    light->intensity = 1.5f;
    flash->AddComponent<FlashLight>()->LightMult = 2;
    w.Create("Bare")->AddComponent<FlashLight>();
    w.Step(0.5);
    EXPECT_NEAR(light->intensity, 0.5f, 1e-4f);
    w.Step(1);
    EXPECT_EQ(light->intensity, 0.0f);
}

TEST(AddForce, ARandomPushAlongYStaysOnYWithinItsBound) {
    // Several seeds, each with a world of its own, so the bound is tried on more than one random
    // draw.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        Engine::Testing::TestWorld w(seed);
        auto* wreck = w.Create("Wreck");
        wreck->AddComponent<Engine::SphereCollider>();
        auto* body = wreck->AddComponent<Engine::Rigidbody>();
        // Gravity and drag are off, so the velocity read at the end comes from the push alone.
        body->SetUseGravity(false);
        body->SetDrag(0);
        auto* push = wreck->AddComponent<AddForce>();
        push->Force = {0, 5, 0};
        push->RandomForce = true;
        w.Frame();
        // The drawn force replaces the Force field, which held the bound until then. An axis whose
        // bound is 0 must stay exactly 0, and y must lie between −5 and 5.
        EXPECT_EQ(push->Force.x, 0);
        EXPECT_EQ(push->Force.z, 0);
        EXPECT_LE(std::fabs(push->Force.y), 5);
        // A tenth of a second holds several fixed steps, yet the speed must be that of a single
        // one: the push is given once. A force of 5 would leave 0.1 and not a multiple of it.
        w.Step(0.1);
        // One fixed step of force F on 1 kg: velocity F × 0.02 along y only.
        EXPECT_NEAR(body->velocity().y, push->Force.y * 0.02f, 1e-3f);
        EXPECT_EQ(body->velocity().x, 0);
    }
}

// Random force is on as well, so the unchanged field shows that not even the random draw happens
// when there is no body to push.
TEST(AddForce, DoesNothingWithoutABody) {
    Engine::Testing::TestWorld w;
    auto* push = w.Create("Plain")->AddComponent<AddForce>();
    push->Force = {1, 2, 3};
    push->RandomForce = true;
    w.Frame();
    EXPECT_EQ(push->Force, (Vector3{1, 2, 3}));
}

TEST(Utils, SetOrdersCountsUpFromTheTargetsHeight) {
    Engine::Testing::TestWorld w;
    std::vector<Engine::Renderer*> renderers;
    for (int i = 0; i < 3; ++i) renderers.push_back(w.Create("R")->AddComponent<Engine::MeshRenderer>());
    // The first order follows (13 − y) × 100, so a higher target gives a lower number: 12 gives
    // 100 and 14.5 gives −150. The last two heights are exact in binary, which makes their
    // products true halves that show the rounding: 12.5 goes to 12 and 37.5 to 38.
    const std::pair<float, int> cases[] = {{12.0f, 100}, {13.0f, 0}, {14.5f, -150}, {12.875f, 12}, {12.625f, 38}};   // 12.5 and 37.5: halves to even
    for (const auto& [y, base] : cases) {
        Utils::SetOrders(renderers, {0, y});
        EXPECT_EQ(renderers[0]->sortingOrder, base) << "y " << y;
        // Each renderer comes one above the one before it, so the third has the base plus 2.
        EXPECT_EQ(renderers[2]->sortingOrder, base + 2) << "y " << y;
    }
}

// The ON / OFF pair: whichever the menu marks as current is lit, the other unlit, each time anew.
TEST(ToggleLookTest, TheMarkedButtonIsLitAndTheOtherUnlitEachTimeTheMenuMarksThem) {
    Engine::Testing::TestWorld w;
    struct Half {
        Engine::Image* image;
        Engine::Text* text;
        ToggleLook* look;
    };
    // Builds one button with its label as a child. The look is added last and is told of neither
    // the image nor the text, so it has to find both itself.
    auto make = [&](const char* name) {
        GameObject* g = w.Create(name);
        g->AddComponent<Engine::RectTransform>();
        auto* image = g->AddComponent<Engine::Image>();
        GameObject* label = w.Create("Label", &g->transform());
        label->AddComponent<Engine::RectTransform>();
        return Half{image, label->AddComponent<Engine::Text>("x"), g->AddComponent<ToggleLook>()};
    };
    Half on = make("On"), off = make("Off");
    // The two colours the menu uses as marks: full white for the current half, and a
    // half-transparent grey for the other.
    const Engine::Color full{1, 1, 1, 1}, dimmed{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
    on.image->color = full;
    off.image->color = dimmed;
    // The look reads the mark from the image's colour and then paints its own colour over it, so
    // after this frame the mark can no longer be seen in the image.
    w.Frame();
    EXPECT_TRUE(on.look->chosen());
    EXPECT_FALSE(off.look->chosen());
    EXPECT_EQ(on.image->color, on.look->Lit);
    EXPECT_EQ(off.image->color, off.look->Unlit);
    EXPECT_EQ(on.text->color, on.look->Lettering);
    EXPECT_EQ(off.text->color, off.look->MutedLettering);
    // Now the image holds the look's own colour. If that were read as a new mark, the choice could
    // flip without the menu doing anything.
    w.Frame();
    EXPECT_TRUE(on.look->chosen()) << "its own look is not taken for a mark";
    on.image->color = dimmed;   // the player switches it off
    off.image->color = full;
    w.Frame();
    EXPECT_FALSE(on.look->chosen());
    EXPECT_TRUE(off.look->chosen());
    EXPECT_EQ(off.image->color, off.look->Lit);
}

} // namespace
