// Play scripts against a small menu scene: clicks through the UI's hit testing, waits, expects of
// every kind, and how a failure names its line.

#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "platform/input/Input.h"
#include "platform/input/OnScreenControls.h"
#include "platform/input/TouchControls.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/ScratchFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using namespace Engine;

// The scene's buttons and slider find these handlers by their string names, and the counters and
// lists record what arrived. A test compares them with what its script did, so a click delivered
// to the wrong element shows up here too.
struct Menu : Component {
    int plays = 0, shops = 0;
    std::vector<int> levels;
    std::vector<float> volumes;
    Menu() {
        Receive("btn_Play", &Menu::btn_Play);
        Receive("btn_Shop", &Menu::btn_Shop);
        Receive("btnSelectLevel", &Menu::btnSelectLevel);
        Receive("ChangeVolume", &Menu::ChangeVolume);
    }
    void btn_Play() {
        ++plays;
        // The "expect log" and "expect lines" cases search for this exact text, so it has to stay
        // the same as theirs and be logged once per press.
        Debug::Log("Play pressed");
    }
    void btn_Shop() { ++shops; }
    void btnSelectLevel(int level) { levels.push_back(level); }
    void ChangeVolume(float v) { volumes.push_back(v); }
};

// Notes what the player's controls read each frame.
struct Pilot : Component {
    // One entry is added per Update, so a position in these lists stands for a frame and can be
    // counted back from the end.
    std::vector<float> stickX, stickY;
    int fireFrames = 0, escapes = 0;
    void Update() override {
        stickX.push_back(TouchControls::GetAxis("Mouse X"));
        stickY.push_back(TouchControls::GetAxis("Mouse Y"));
        if (TouchControls::GetButton("Fire1")) ++fireFrames;
        if (Input::GetKeyDown(KeyCode::Escape)) ++escapes;
    }
};

// What one script came to: the runner's exit status, 0 when every step passed, and its failure
// message. Play puts -1 in the status when the source did not parse, and the parser's message in
// the failure.
struct Result {
    int status;
    std::string failure;
};

// A 1280 x 720 menu: Play at (300..500, 500..560); three level buttons bound to one handler with
// their numbers; Shop under a curtain; a hidden and a locked button; a title; a volume slider at
// (100..500, 400..420) from 0 to 10; a button under the on-screen stick.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loading the scene runs Build, which fills in the fixture's pointers. One frame then
        // passes before the test body, so tests measure frames as a difference from a count taken
        // at their start.
        w->RegisterScene("Menu", [this](World&) { Build(); });
        w->LoadSceneNow("Menu");
        w.Frame();
    }

    // Places an element by its rectangle in screen pixels, measured from the bottom left. Siblings
    // created later are drawn over earlier ones, so the order of calls in Build matters. Without
    // an image the element is just a rectangle, which is enough for the layout checks.
    GameObject* Element(const std::string& name, const Rect& screen, bool image = true) {
        GameObject* g = w.Create(name, &canvas->transform());
        auto* rt = g->AddComponent<RectTransform>();
        // With anchors and pivot all at the parent's lower left corner, the anchored position is
        // the element's own lower left corner and sizeDelta is its full size. {300, 500, 200, 60}
        // therefore covers (300, 500) to (500, 560), the numbers the failure messages quote.
        rt->anchorMin = rt->anchorMax = rt->pivot = Vector2::zero;
        rt->sizeDelta = screen.size();
        rt->SetAnchoredPosition(screen.position());
        if (image) g->AddComponent<Image>();
        return g;
    }
    // Binds the button to a Menu handler by name. The argument is stored with the binding, which
    // is how a script can tell apart buttons that share a handler.
    Button* MakeButton(const std::string& name, const Rect& screen, const char* handler, MessageArg arg = {}) {
        auto* b = Element(name, screen)->AddComponent<Button>();
        // An empty argument takes the overload without one, for handlers such as btn_Play that
        // have no parameter; btnSelectLevel needs its int.
        if (arg.has_value()) b->onClick.AddHandler(menu, handler, arg);
        else b->onClick.AddHandler(menu, handler);
        return b;
    }

    void Build() {
        World::BuildScope scope(w.world());
        menu = w.Create("MenuController")->AddComponent<Menu>();
        canvas = w.Create("Canvas")->AddComponent<Canvas>();
        // Keeps one canvas unit equal to one pixel, so the rectangles below are also the
        // coordinates that scripts tap and that messages report.
        canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
        MakeButton("btn_Play", {300, 500, 200, 60}, "btn_Play");
        // The lower left corners fall at x = 220, 340 and 460, leaving 20 pixels between the
        // buttons. The names are Level1 to Level3 while the handler is the same, so a script can
        // pick one by name or by handler and number.
        for (int level = 1; level <= 3; ++level)
            MakeButton("Level" + std::to_string(level), {100.0f + 120 * level, 250, 100, 60}, "btnSelectLevel", level);
        // Its centre is (600, 130), the point a click aims at, which lies well inside the curtain
        // added next.
        MakeButton("btn_Shop", {500, 100, 200, 60}, "btn_Shop");
        Element("Curtain", {450, 50, 400, 200});   // drawn over the shop button
        // This button, the locked one and the one under the stick all call btn_Play, so a press
        // that wrongly got through to any of them would raise the plays count.
        MakeButton("btn_Hidden", {900, 500, 100, 60}, "btn_Play")->gameObject().SetActive(false);
        MakeButton("btn_Locked", {900, 600, 100, 60}, "btn_Play")->interactable = false;
        Element("Title", {400, 650, 400, 40}, false)->AddComponent<Text>("Main menu");
        volume = Element("Volume", {100, 400, 400, 20})->AddComponent<Slider>();
        // The range is set before the handler is attached, so this change cannot add an entry to
        // the volumes list.
        volume->SetMaxValue(10.0f);
        volume->onValueChanged.AddHandler(menu, "ChangeVolume");
        // Centred on (116, 116), a point the on-screen controls claim for the stick.
        MakeButton("btn_UnderStick", {96, 96, 40, 40}, "btn_Play");
        // These two exist for the "expect inside" cases. LeftEdge starts at x = 0 and so touches
        // the left edge; OffTheTop reaches from y = 700 to 740, past the 720 pixel screen.
        Element("LeftEdge", {0, 300, 40, 40}, false);
        Element("OffTheTop", {600, 700, 40, 40}, false);
        w.Create("Hud")->AddComponent<OnScreenControls>()->showFire = false;
        pilot = w.Create("Pilot")->AddComponent<Pilot>();
    }

    // Parses the source and drives the scene with it, one frame at a time, until the script ends
    // or the frame limit is reached. The scene is not rebuilt between calls, so a test that plays
    // several scripts carries its state from one to the next.
    Result Play(const std::string& source, int frameLimit = 600) {
        ScriptParseError error;
        auto script = ScriptParser::Parse(source, "test", error);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void. The return below then keeps a null script from being dereferenced.
        EXPECT_TRUE(script) << error.message;
        if (!script) return {-1, error.message};
        ScriptRunner runner(w.world(), *script);
        // The runner gets its turn on both sides of each frame: BeforeFrame ahead of the game's
        // update, and AfterFrame once the frame is complete. BeforeFrame returning false ends the
        // loop without running another frame.
        for (int i = 0; i < frameLimit && runner.BeforeFrame(); ++i) {
            w.Frame();
            runner.AfterFrame();
        }
        // Called however the loop ended. A script that is done keeps its status, while one cut off
        // by the limit fails and names the step it was still on.
        runner.RunEnded("the test's frame limit");
        return {runner.exitStatus(), runner.failure()};
    }

    Testing::TestWorld w;
    // Pointers into the scene, set by Build; the world owns the objects.
    Menu* menu = nullptr;
    Canvas* canvas = nullptr;
    Slider* volume = nullptr;
    Pilot* pilot = nullptr;
};

TEST_F(ScriptRunnerTest, ClicksReachButtonsByNameOrByTheHandlerAndArgumentTheyAreBoundTo) {
    const uint64_t before = w->frameCount();
    const Result r = Play("click btn_Play\nclick btnSelectLevel 2\nclick Level3\n");
    EXPECT_EQ(r.status, 0) << r.failure;
    EXPECT_EQ(menu->plays, 1);
    EXPECT_EQ(menu->levels, (std::vector<int>{2, 3}));
    EXPECT_EQ(w->frameCount() - before, 6u);   // each press and its release in frames of their own
    // The number in the log is the script's line, counted from 1.
    EXPECT_TRUE(w.log().Contains("[Script] 2: click btnSelectLevel 2"));
}

TEST_F(ScriptRunnerTest, AClickThatAPersonCouldNotMakeFailsAndSaysWhy) {
    struct Case {
        const char* step;
        const char* why;
    };
    const Case cases[] = {
        {"click btn_Shop", "another element would take the click at (600, 130): 'Canvas/Curtain' is on top of 'Canvas/btn_Shop'"},
        {"click btn_Hidden", "'Canvas/btn_Hidden' is not active"},
        {"click btn_Locked", "'Canvas/btn_Locked' is not interactable"},
        {"click btnSelectLevel", "3 active elements match 'btnSelectLevel': 'Canvas/Level1', 'Canvas/Level2', 'Canvas/Level3'"},
        {"click btnSelectLevel 9", "no element for 'btnSelectLevel' passes 9 (they pass: 1, 2, 3)"},
        {"click btn_Nothing", "no UI element is named 'btn_Nothing' and none is bound to a handler of that name"},
        {"click Title", "'Canvas/Title' takes no clicks"},
        {"click btn_UnderStick", "the on-screen controls would take a finger at (116, 116)"},
    };
    for (const Case& c : cases) {
        const Result r = Play(std::string("frames 1\n") + c.step + "\nquit\n");
        EXPECT_EQ(r.status, ScriptRunner::kFailed) << c.step;
        // rfind with a start position of 0 can only match at the beginning, so this tests for a
        // prefix; the reason that follows is searched for separately.
        EXPECT_EQ(r.failure.rfind(fmt::format("contrail: script line 2 ({}): ", c.step), 0), 0u) << r.failure;
        EXPECT_NE(r.failure.find(c.why), std::string::npos) << r.failure;
    }
    EXPECT_EQ(menu->plays + menu->shops, 0);
    EXPECT_TRUE(menu->levels.empty());
    // The script's own words come back escaped, in the step and in why it failed.
    const Result r = Play("click \"btn\x1b[2J\"\n");
    // The escape in the script is a single byte, since '[' is no hex digit and ends it. The
    // message has to spell that byte out as the four characters \x1b.
    EXPECT_EQ(r.failure, "contrail: script line 1 (click \"btn\\x1b[2J\"): no UI element is named 'btn\\x1b[2J' and none is "
                         "bound to a handler of that name");
}

TEST_F(ScriptRunnerTest, UntilTimesOutWithItsLineAndARunThatEndsEarlyFails) {
    const uint64_t before = w->frameCount();
    Result r = Play("# wait for a scene that never comes\nuntil scene GamePlay 0.5\nquit\n");
    EXPECT_EQ(r.status, ScriptRunner::kFailed);
    EXPECT_EQ(r.failure, "contrail: script line 2 (until scene GamePlay 0.5): timed out after 0.5 s: expected scene "
                         "'GamePlay', found scene 'Menu'");
    EXPECT_EQ(w->frameCount() - before, 30u);

    // The first step already holds, so the run moves on to a wait of some 6000 frames, and the
    // limit of 10 cuts it off there.
    r = Play("until active btn_Play\nwait 100\n", 10);
    EXPECT_EQ(r.status, ScriptRunner::kFailed);
    EXPECT_EQ(r.failure, "contrail: script line 2 (wait 100): the run ended (the test's frame limit) before this step was done");
}

TEST_F(ScriptRunnerTest, EachExpectPassesOnWhatTheGameHoldsAndNamesWhatItFoundOtherwise) {
    w->preferences().SetInt("Coins", 40);
    w->preferences().SetString("Pilot", "Ace One");
    // 0.1f is not exactly the double 0.1, so the "expect pref Sensitivity 0.1" case would fail if
    // the two were compared as exact doubles.
    w->preferences().SetFloat("Sensitivity", 0.1f);
    ASSERT_EQ(Play("click btn_Play\n").status, 0);
    struct Case {
        const char* step;
        const char* found;   // empty: it holds
    };
    // Most kinds of expect have a passing and a failing form here. A misspelt name fails even
    // "inactive" and "apart", so a typing error cannot pass as an absence. Searching for "expect
    // log" finds nothing although the runner logs its own steps, so a step cannot satisfy itself.
    const Case cases[] = {
        {"expect scene Menu", ""},
        {"expect scene GamePlay", "expected scene 'GamePlay', found scene 'Menu'"},
        {"expect active btn_Play", ""},
        {"expect active btn_Hidden", "found inactive: 'Canvas/btn_Hidden'"},
        {"expect inactive btn_Hidden", ""},
        {"expect inactive btn_Play", "found active: 'Canvas/btn_Play'"},
        {"expect inactive btn_Misspelt", "found no object of that name"},
        {"expect text Title \"Main menu\"", ""},
        {"expect text Title Menu", "expected 'Title' to read \"Menu\", found \"Main menu\""},
        {"expect text btn_Play Play", "found no text widget on it"},
        {"expect pref Coins", ""},
        {"expect pref Coins 40", ""},
        {"expect pref Coins 41", "expected pref 'Coins' = 41, found pref 'Coins' = 40 (int)"},
        {"expect pref Pilot \"Ace One\"", ""},
        {"expect pref Sensitivity 0.1", ""},
        {"expect pref Missing", "found no entry 'Missing' in the store"},
        {"expect log \"Play pressed\"", ""},
        {"expect log \"expect log\"", "expected a log line containing \"expect log\", found none in"},
        {"expect lines \"Play pressed\" 1", ""},
        {"expect lines Quit 0", ""},
        {"expect lines \"Play pressed\" 0", "expected 0 log lines containing \"Play pressed\", found 1"},
        {"expect timescale 1", ""},
        {"expect timescale 0.5", "expected time scale 0.5, found time scale 1"},
        {"expect inside btn_Play", ""},
        {"expect inside LeftEdge left", ""},
        {"expect inside LeftEdge edge", ""},
        {"expect inside btn_Play edge", "found 'btn_Play' at (300, 500) to (500, 560) on a 1280 x 720 screen"},
        {"expect inside LeftEdge right", "at the right edge"},
        {"expect inside OffTheTop", "found 'OffTheTop' at (600, 700) to (640, 740)"},
        {"expect inside btn_Hidden", "found no active screen element named 'btn_Hidden'"},
        {"expect apart btn_Play btn_Shop", ""},
        {"expect apart btn_Shop Curtain", "found 'btn_Shop' at (500, 100) to (700, 160), 'Curtain' at (450, 50) to (850, 250)"},
        {"expect apart btn_Play btn_Misspelt", "found no object named 'btn_Misspelt'"},
    };
    for (const Case& c : cases) {
        // The log counts from the start of each script, so the click is in it.
        const Result r = Play(std::string("click btn_Play\n") + c.step + "\n");
        if (!*c.found) {
            EXPECT_EQ(r.status, 0) << c.step << ": " << r.failure;
            continue;
        }
        EXPECT_EQ(r.status, ScriptRunner::kFailed) << c.step;
        // Only a part of the message is compared, as some go on with details the table leaves out.
        EXPECT_NE(r.failure.find(c.found), std::string::npos) << c.step << ": " << r.failure;
    }
}

TEST_F(ScriptRunnerTest, ASliderIsDraggedToItsValueAndTapsAndDragsGoWhereTheyAreAimed) {
    // The slider is found first by its object name and then by the handler it is bound to. Its 400
    // pixels span 10 units, so going from 7.5 to 7.6 moves the finger only about 4 pixels.
    Result r = Play("slider Volume 7.5\nslider ChangeVolume 7.6\n");
    EXPECT_EQ(r.status, 0) << r.failure;
    EXPECT_NEAR(volume->value(), 7.6f, 1e-4f);   // a change shorter than the drag threshold as well
    ASSERT_FALSE(menu->volumes.empty());
    EXPECT_NEAR(menu->volumes.back(), 7.6f, 1e-4f);

    // The tap lands on the centre of btn_Play. The drag runs along the middle of the slider and
    // ends at x = 700, 200 pixels beyond its right end, so the value must stop at the maximum.
    r = Play("tap 400 530\ndrag 300 410 700 410 0.25\n");
    EXPECT_EQ(r.status, 0) << r.failure;
    EXPECT_EQ(menu->plays, 1);
    EXPECT_FLOAT_EQ(volume->value(), 10.0f);   // dragged past its end

    volume->interactable = false;
    r = Play("slider Volume 1\n");
    EXPECT_NE(r.failure.find("'Canvas/Volume' is not interactable"), std::string::npos) << r.failure;
}

TEST_F(ScriptRunnerTest, TheStickFireAndKeysReachThePlayersControls) {
    const Result r = Play("stick 0.5 -0.25 0.1\nfire on\nkey Escape\nwait 0.2\nfire off\nframes 2\n");
    EXPECT_EQ(r.status, 0) << r.failure;
    ASSERT_GE(pilot->stickX.size(), 12u);
    // At 60 frames a second the wait takes 12 frames and the last step 2, which leaves one for the
    // steps ahead of the wait. The stick and fire steps do not hold the script up; they stay in
    // force while later steps run.
    const size_t first = pilot->stickX.size() - 15;   // the frames of this script
    EXPECT_FLOAT_EQ(pilot->stickX[first], 0.5f);
    EXPECT_FLOAT_EQ(pilot->stickY[first], -0.25f);
    EXPECT_FLOAT_EQ(pilot->stickX.back(), 0.0f);   // let go after 0.1 s
    // GetKeyDown is true only in the frame the key goes down, so a single key step must be seen
    // exactly once.
    EXPECT_EQ(pilot->escapes, 1);
    EXPECT_GE(pilot->fireFrames, 12);
    EXPECT_FALSE(TouchControls::GetButton("Fire1"));
}

TEST_F(ScriptRunnerTest, AWaitAtTimeScaleZeroCountsUnscaledTimeAndSaysSo) {
    // Scaled time stands still at 0, so a wait measured by it would never finish and would run
    // into Play's frame limit.
    w->SetTimeScale(0.0);
    const uint64_t before = w->frameCount();
    const Result r = Play("wait 0.5\nexpect timescale 0\n");
    EXPECT_EQ(r.status, 0) << r.failure;
    EXPECT_EQ(w->frameCount() - before, 30u);
    EXPECT_TRUE(w.log().Contains("[Script] 1: wait 0.5 (the time scale is 0: counting unscaled time)"));
}

TEST_F(ScriptRunnerTest, FocusAndNetworkChangeWhatTheGameSeesAndAHeadlessScreenshotFails) {
    // The second step shows that the script keeps running while the application is paused, and
    // that pausing leaves the time scale alone.
    Result r = Play("pause\nexpect timescale 1\n");
    EXPECT_EQ(r.status, 0) << r.failure;
    EXPECT_TRUE(Application::isPaused());
    // Pause and network settings outlast the script that made them, so each is undone by a later
    // script.
    r = Play("resume\nnetwork off\n");
    EXPECT_FALSE(Application::isPaused());
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Play("network on\n");
    EXPECT_NE(Application::internetReachability(), NetworkReachability::NotReachable);

    r = Play("screenshot frame.png\n");
    EXPECT_EQ(r.failure, "contrail: script line 1 (screenshot frame.png): a screenshot needs the window, and this "
                         "run is headless");
    // The step parses and fails only when it runs, since it needs a simulator that this run does
    // not have.
    r = Play("ads nofill\n");
    EXPECT_NE(r.failure.find("this run has no ad simulator"), std::string::npos);
}

TEST_F(ScriptRunnerTest, ADumpListsTheSceneWithTextsFillsAndScreenRectangles) {
    Testing::ScratchFolder folder;
    const Result r = Play("dump " + (folder / "scene.json").string() + "\n");
    ASSERT_EQ(r.status, 0) << r.failure;
    std::ifstream in(folder / "scene.json");
    const auto dump = nlohmann::json::parse(in);
    std::map<std::string, nlohmann::json> byPath;
    // Keyed by path, so the checks do not depend on the order of the dump. Of two items with the
    // same path the later would win.
    for (const auto& item : dump) byPath[item["path"]] = item;
    EXPECT_EQ(byPath["Canvas/Title"]["text"], "Main menu");
    // nlohmann turns a list made up of pairs that start with a string into an object; the plain
    // list of strings in the next check becomes an array.
    EXPECT_EQ(byPath["Canvas/btn_Play"]["rect"], (nlohmann::json{{"x", 300}, {"y", 500}, {"width", 200}, {"height", 60}}));
    EXPECT_EQ(byPath["Canvas/btn_Play"]["components"],
              (nlohmann::json{"RectTransform", "Image", "Button"}));
    EXPECT_EQ(byPath["Canvas/btn_Play"]["fill"], 1.0);
    EXPECT_EQ(byPath["Canvas/btn_Hidden"]["active"], false);   // listed, its subtree left out
    // Components are listed by their C++ type name, so moving Menu out of the unnamed namespace or
    // renaming it changes this text.
    EXPECT_EQ(byPath["MenuController"]["components"], nlohmann::json{"(anonymous namespace)::Menu"});
}

} // namespace
