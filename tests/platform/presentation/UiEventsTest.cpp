/*
 * Sends made-up pointer input to the UI system and checks which widgets answer, in what order and
 * with what values. The fixture sets up a 1280 by 720 screen and a canvas measured in pixels, and
 * places elements by their rectangle on screen, so a pointer position in a test can be compared
 * directly with the rectangles above it. Handlers bound by name end in a menu controller that
 * records its calls, while a second component logs raw pointer events as text. Tests build their
 * widgets, drive them with pointer calls or by setting values, and then compare the records.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/runtime/Presentation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "platform/runtime/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// A screen controller with the named handlers the scenes bind widgets to.
struct MenuController : Component {
    // Each handler leaves its trace in its own field, so a test can tell which binding ran, how
    // often and with what argument.
    int plays = 0;
    std::vector<float> sensitivities;
    std::vector<int> levels;
    MenuController() {
        // A binding finds its handler by this string, not by the C++ method name. A name that is
        // not registered, such as "btn_Missing" in the last test, calls nothing and is logged, so
        // these strings and those given to AddHandler must change together.
        Receive("btn_Play", &MenuController::btn_Play);
        Receive("ChangeSensitivity", &MenuController::ChangeSensitivity);
        Receive("btnSelectLevel", &MenuController::btnSelectLevel);
    }
    void btn_Play() { ++plays; }
    void ChangeSensitivity(float value) { sensitivities.push_back(value); }
    void btnSelectLevel(int level) { levels.push_back(level); }
};

// Notes every pointer event it gets, as "kind@x,y".
struct PointerLog : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler, IBeginDragHandler,
                    IDragHandler, IEndDragHandler {
    std::vector<std::string> events;
    std::vector<Vector2> deltas;
    // Adds one entry to both lists, so an index means the same event in each until one list is
    // cleared alone. The cast drops any fraction, which keeps the text exact: a press at {150,
    // 150} reads "down@150,150".
    void Note(const char* kind, const PointerEventData& e) {
        events.push_back(std::string(kind) + "@" + std::to_string(static_cast<int>(e.position.x)) + "," +
                         std::to_string(static_cast<int>(e.position.y)));
        deltas.push_back(e.delta);
    }
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }
};

// Gtest builds a new fixture for each test, so widgets, bindings and counts do not carry over from
// one test to the next.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size is fixed here because tests rely on it: the background button in the
        // topmost-target test fills exactly 1280 by 720.
        Presentation::Install(w.world(), 1280, 720);
        canvas = MakeCanvas("canvas", 0);
        ui = &UiSystem::Of(w.world());
        menu = w.Create("menu")->AddComponent<MenuController>();
    }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
        auto* c = w.Create(name)->AddComponent<Canvas>();
        // With a constant pixel size, sizes and offsets on the canvas can be given as the same
        // pixels the pointer uses.
        c->scaleMode = CanvasScaleMode::ConstantPixelSize;
        c->sortingOrder = sortingOrder;
        return c;
    }

    // An element with an image covering `screen` (pixels, bottom-left origin).
    GameObject* Panel(const std::string& name, Transform& parent, const Rect& screen) {
        GameObject* g = w.Create(name, &parent);
        auto* rt = g->AddComponent<RectTransform>();
        // With the anchors and the pivot all at the lower left corner, sizeDelta is the size
        // itself and the anchored position is the distance from the parent's lower left corner.
        rt->anchorMin = rt->anchorMax = rt->pivot = Vector2::zero;
        rt->sizeDelta = screen.size();
        g->AddComponent<Image>();
        // The parent must have a RectTransform, because the result is used without a check.
        const Rect parentOnScreen = parent.gameObject().GetComponent<RectTransform>()->screenRect();
        // Turns a screen position into an offset within the parent: a label at {120, 110} in a
        // button at {100, 100} gets {20, 10}.
        rt->SetAnchoredPosition(screen.position() - parentOnScreen.position());
        return g;
    }

    // The Image that Panel adds is what a raycast hits; the Button on the same object then handles
    // the click. Without `on`, the button goes on the shared canvas.
    Button* MakeButton(const std::string& name, const Rect& screen, Canvas* on = nullptr) {
        GameObject* g = Panel(name, (on ? on : canvas)->transform(), screen);
        return g->AddComponent<Button>();
    }

    Testing::TestWorld w;
    // These point at objects made in SetUp through `w`; the fixture does not free them.
    Canvas* canvas = nullptr;
    UiSystem* ui = nullptr;
    MenuController* menu = nullptr;
};

} // namespace

TEST_F(UiFixture, AClickCallsTheButtonHandlersInOrder) {
    Button* play = MakeButton("play", {100, 100, 200, 60});
    std::vector<std::string> order;
    // The bound handler goes between two functions. `order` records the functions, and `plays`
    // shows that the handler ran as well.
    play->onClick.AddListener([&] { order.push_back("function"); });
    play->onClick.AddHandler(menu, "btn_Play");
    play->onClick.AddListener([&] { order.push_back("after"); });

    ui->Click({150, 120});
    EXPECT_EQ(menu->plays, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"function", "after"}));

    ui->Click({50, 50});   // beside the button
    EXPECT_EQ(menu->plays, 1);
}

TEST_F(UiFixture, AClickNeedsDownAndUpOnTheSameButton) {
    Button* a = MakeButton("a", {100, 100, 100, 100});
    Button* b = MakeButton("b", {300, 100, 100, 100});
    int clicksA = 0, clicksB = 0;
    a->onClick.AddListener([&] { ++clicksA; });
    b->onClick.AddListener([&] { ++clicksB; });

    struct Case {
        const char* what;
        // Each row sends one down and one up with the same pointer id, so no press is left over
        // for the next row. In the first row the pointer is released 40 pixels from the press in
        // both directions, but {190, 110} is still inside `a`, which spans 100 to 200, so it
        // counts as a click.
        Vector2 down, up;
        int a, b;
    };
    const Case cases[] = {
        {"down and up on a", {150, 150}, {190, 110}, 1, 0},
        {"down on a, up on b", {150, 150}, {350, 150}, 0, 0},
        {"down on a, up outside", {150, 150}, {600, 600}, 0, 0},
        {"down outside, up on b", {600, 600}, {350, 150}, 0, 0},
    };
    for (const Case& c : cases) {
        clicksA = clicksB = 0;
        ui->PointerDown(0, c.down);
        ui->PointerUp(0, c.up);
        EXPECT_EQ(clicksA, c.a) << c.what;
        EXPECT_EQ(clicksB, c.b) << c.what;
    }
}

TEST_F(UiFixture, ButtonsThatCannotBePressedIgnoreClicks) {
    Button* button = MakeButton("level 9", {100, 100, 100, 100});
    button->onClick.AddHandler(menu, "btn_Play");
    const Vector2 at{150, 150};

    // The button is blocked in three ways, and each is undone before the next, so that each has to
    // stop the click on its own.
    button->SetEnabled(false);   // how the level screen locks a level
    ui->Click(at);
    button->SetEnabled(true);
    button->interactable = false;
    ui->Click(at);
    button->interactable = true;
    button->gameObject().SetActive(false);
    ui->Click(at);
    EXPECT_EQ(menu->plays, 0);

    // A click that works at the end shows that the zero above came from the blocks and not from a
    // wrong position or binding.
    button->gameObject().SetActive(true);
    ui->Click(at);
    EXPECT_EQ(menu->plays, 1);
}

TEST_F(UiFixture, TheTopmostTargetTakesTheHit) {
    // `under` spans 100 to 300 on both axes, `over` 150 to 350 and `dialog` 250 to 350, while
    // `back` fills the screen. The points below are chosen by which of these overlap there.
    Button* under = MakeButton("under", {100, 100, 200, 200});
    Button* over = MakeButton("over", {150, 150, 200, 200});   // a later sibling: drawn on top
    // Sorting order 10 puts this canvas above the shared one, which has 0.
    Canvas* popup = MakeCanvas("popup", 10);
    Button* dialog = MakeButton("dialog", {250, 250, 100, 100}, popup);
    // A canvas made later but sorted lower stays underneath.
    Canvas* background = MakeCanvas("background", -5);
    Button* back = MakeButton("back", {0, 0, 1280, 720}, background);

    EXPECT_EQ(ui->Raycast({120, 120}), &under->gameObject());
    EXPECT_EQ(ui->Raycast({200, 200}), &over->gameObject());
    // {300, 300} lies in both `over` and `dialog`; the canvas with the higher sorting order wins.
    EXPECT_EQ(ui->Raycast({300, 300}), &dialog->gameObject());
    EXPECT_EQ(ui->Raycast({1000, 600}), &back->gameObject());

    // A graphic that is not a raycast target lets the pointer through; so does a disabled canvas.
    over->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(ui->Raycast({200, 200}), &under->gameObject());
    popup->SetEnabled(false);
    // {290, 290} lies in all four buttons. The dialog's canvas is off and `over` lets the pointer
    // through, which leaves `under` on top.
    EXPECT_EQ(ui->Raycast({290, 290}), &under->gameObject());
    // Every target under the point, topmost first; rectangles are half-open, so `under` ends before 300.
    EXPECT_EQ(ui->RaycastAll({290, 290}), (std::vector<Graphic*>{under->GetComponent<Image>(), back->GetComponent<Image>()}));
    EXPECT_EQ(ui->RaycastAll({300, 300}), (std::vector<Graphic*>{back->GetComponent<Image>()}));
}

TEST_F(UiFixture, TheTargetsAtAPointAreTheHandlersUpFromTheTopmostGraphic) {
    Button* button = MakeButton("shop", {100, 100, 300, 80});
    GameObject* label = Panel("label", button->transform(), {120, 110, 100, 40});
    auto* slider = Panel("volume", canvas->transform(), {100, 300, 300, 20})->AddComponent<Slider>();
    // The cover spans x 350 to 450 and the button x 100 to 400, so they share the strip from 350
    // to 400. As the later sibling, the cover is on top there.
    GameObject* cover = Panel("cover", canvas->transform(), {350, 100, 100, 300});   // an image, no handler

    // Raycast returns the object whose graphic was hit, here the label. The target look-ups start
    // from that object and climb its parents to the first one that handles the event.
    EXPECT_EQ(ui->Raycast({130, 120}), label);
    EXPECT_EQ(ui->ClickTargetAt({130, 120}), &button->gameObject());
    EXPECT_EQ(ui->PressTargetAt({130, 120}), &button->gameObject());
    // Neither the label nor the button handles drags, so there is no drag target even though a
    // graphic was hit.
    EXPECT_EQ(ui->DragTargetAt({130, 120}), nullptr);
    // The slider is the opposite case: it handles drags but not clicks.
    EXPECT_EQ(ui->DragTargetAt({150, 310}), &slider->gameObject());
    EXPECT_EQ(ui->ClickTargetAt({150, 310}), nullptr);
    // The cover takes the hit and nothing above it handles a click.
    EXPECT_EQ(ui->Raycast({380, 150}), cover);
    EXPECT_EQ(ui->ClickTargetAt({380, 150}), nullptr);
    EXPECT_EQ(ui->ClickTargetAt({900, 600}), nullptr);
}

TEST_F(UiFixture, AHandlerBoundWithAnArgumentGetsItAndIsListed) {
    Button* second = MakeButton("level 2", {100, 100, 100, 100});
    second->onClick.AddHandler(menu, "btnSelectLevel", 2);
    second->onClick.AddHandler(menu, "btn_Play");
    second->onClick.AddListener([] {});
    auto* slider = Panel("sensitivity", canvas->transform(), {100, 300, 400, 20})->AddComponent<Slider>();
    slider->onValueChanged.AddHandler(menu, "ChangeSensitivity");
    slider->onValueChanged.AddHandler(menu, "ChangeSensitivity", 0.5f);   // a fixed value wins over the event's

    ui->Click({150, 150});
    // One change calls both bindings: the first gets the event's 0.25, the second its fixed 0.5.
    slider->SetValue(0.25f);
    EXPECT_EQ(menu->levels, (std::vector<int>{2}));
    EXPECT_EQ(menu->plays, 1);
    EXPECT_EQ(menu->sensitivities, (std::vector<float>{0.25f, 0.5f}));

    const auto handlers = second->onClick.Handlers();   // the function is not listed
    ASSERT_EQ(handlers.size(), 2u);
    EXPECT_EQ(handlers[0].target, menu);
    EXPECT_EQ(handlers[0].receiver, "btnSelectLevel");
    EXPECT_EQ(MessageArgText(handlers[0].argument), "2");
    // A handler bound without an argument has an empty one, which tells it apart from a handler
    // bound to a fixed value.
    EXPECT_FALSE(handlers[1].argument.has_value());
    // After the frame that completes the destruction, the binding is still listed, but its target
    // reads as null instead of pointing at a dead object.
    Object::Destroy(&menu->gameObject());
    w.Frame();
    EXPECT_EQ(second->onClick.Handlers()[0].target, nullptr);
}

TEST_F(UiFixture, AClickOnALabelReachesTheButtonAroundIt) {
    // {130, 120} is inside both the button and its label. The label has an image, so it takes the
    // hit, and the click has to climb to its parent.
    Button* button = MakeButton("shop", {100, 100, 300, 80});
    GameObject* label = Panel("label", button->transform(), {120, 110, 100, 40});
    label->AddComponent<Text>("Shop");
    button->onClick.AddHandler(menu, "btn_Play");
    ui->Click({130, 120});
    EXPECT_EQ(menu->plays, 1);
}

TEST_F(UiFixture, SlidersClampAndNotifyOnChange) {
    auto* slider = Panel("sensitivity", canvas->transform(), {100, 100, 400, 20})->AddComponent<Slider>();
    // Only the maximum is set; the minimum stays at 0, which is why -5 becomes 0 below.
    slider->SetMaxValue(10.0f);
    slider->onValueChanged.AddHandler(menu, "ChangeSensitivity");

    struct Case {
        float set, expected;
    };
    // The values run in sequence on one slider. 15 is clamped to 10, so the last row sets the
    // value already held: four sets, three notifications.
    for (const Case c : {Case{3.25f, 3.25f}, Case{-5.0f, 0.0f}, Case{15.0f, 10.0f}, Case{10.0f, 10.0f}}) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.set;
    }
    // Setting the value it already has is not a change.
    EXPECT_EQ(menu->sensitivities, (std::vector<float>{3.25f, 0.0f, 10.0f}));

    slider->SetWholeNumbers(true);
    // With whole numbers on, 3.6 is rounded to 4, and the handler gets the rounded value.
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    slider->SetMinValue(5.0f);   // the range moved past the value: it is clamped, and that is a change
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
    // The value moves to 8 but is missing from the list below, which ends with the 5 from the new
    // minimum.
    slider->SetValueWithoutNotify(8.0f);
    EXPECT_EQ(menu->sensitivities, (std::vector<float>{3.25f, 0.0f, 10.0f, 4.0f, 5.0f}));

    slider->onValueChanged.RemoveHandler(menu, "ChangeSensitivity");
    // The value does change, from 8 to 6, so the count staying at 5 shows that the binding is
    // gone.
    slider->SetValue(6.0f);
    EXPECT_EQ(menu->sensitivities.size(), 5u);
}

TEST_F(UiFixture, SlidersFollowThePointer) {
    GameObject* g = Panel("speed", canvas->transform(), {100, 100, 400, 20});
    auto* slider = g->AddComponent<Slider>();
    // The range is 40 wide over a track of 400 pixels from x = 100. A press at x = 200 is a
    // quarter along: 10 + 0.25 * 40 = 20.
    slider->SetMinValue(10.0f);
    slider->SetMaxValue(50.0f);
    GameObject* fill = Panel("fill", g->transform(), {100, 100, 400, 20});
    auto* fillRect = fill->GetComponent<RectTransform>();
    // Panel left anchorMin at zero, so the fill now stretches over its parent. With a zero
    // sizeDelta its size comes from the anchors alone.
    fillRect->anchorMax = {1, 1};
    fillRect->sizeDelta = Vector2::zero;
    // The fill covers the slider, so it lets the pointer through to the slider's own image.
    fill->GetComponent<Image>()->raycastTarget = false;
    slider->fillRect = fillRect;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    ui->PointerDown(0, {200, 110});   // a quarter along
    EXPECT_FLOAT_EQ(slider->value(), 20.0f);
    // x = 400 is three quarters along: 10 + 0.75 * 40 = 40.
    ui->PointerMove(0, {400, 110});
    ui->PointerMove(0, {900, 110});   // past the end: the maximum
    ui->PointerUp(0, {900, 110});
    EXPECT_EQ(seen, (std::vector<float>{20.0f, 40.0f, 50.0f}));
    // 30 is halfway between 10 and 50, so the fill is half of 400 pixels wide.
    slider->SetValue(30.0f);
    EXPECT_NEAR(fillRect->screenRect().width, 200.0f, 1e-3f);
}

TEST_F(UiFixture, DragEventsComeInOrder) {
    auto* log = Panel("control", canvas->transform(), {100, 100, 100, 100})->AddComponent<PointerLog>();
    ui->PointerDown(3, {150, 150});
    ui->PointerMove(3, {155, 150});   // within the drag threshold: nothing yet
    ui->PointerMove(3, {170, 150});
    ui->PointerMove(3, {400, 300});   // far outside the control: still its drag
    ui->PointerUp(3, {400, 300});
    // The move that passes the threshold sends both "begin" and the first "drag". There is no
    // click because {400, 300} is outside the control, and "up" comes before "end".
    EXPECT_EQ(log->events, (std::vector<std::string>{"down@150,150", "begin@170,150", "drag@170,150", "drag@400,300",
                                                     "up@400,300", "end@400,300"}));
    // Index 1 is the "begin" event: 170 - 155 = 15. Index 3 is the last drag: 400 - 170 = 230.
    EXPECT_FLOAT_EQ(log->deltas[1].x, 15.0f);   // since the last move, not since the press
    EXPECT_FLOAT_EQ(log->deltas[3].x, 230.0f);

    // A drag that ends where it started still clicks: the press and the release are on the control.
    log->events.clear();
    ui->PointerDown(0, {150, 150});
    ui->PointerMove(0, {180, 150});
    // The release is at a new position, but only PointerMove sends drag events, so there is no
    // "drag@160,150".
    ui->PointerUp(0, {160, 150});
    EXPECT_EQ(log->events, (std::vector<std::string>{"down@150,150", "begin@180,150", "drag@180,150", "up@160,150",
                                                     "click@160,150", "end@160,150"}));
}

TEST_F(UiFixture, DraggingAControlAwayFromAButtonCancelsItsClick) {
    // The drag handler sits on the parent; the button under the pointer takes the press.
    GameObject* holder = Panel("holder", canvas->transform(), {100, 100, 300, 300});
    auto* log = holder->AddComponent<PointerLog>();
    Button* button = MakeButton("fire", {150, 150, 100, 100}, nullptr);
    // The button was placed by its screen rectangle on the canvas and only then moved under the
    // holder, so that a drag starting on it can climb to the log.
    button->transform().SetParent(&holder->transform());
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    ui->PointerDown(0, {200, 200});
    ui->PointerMove(0, {240, 200});
    // The pointer is back where it was pressed, so the position alone would allow a click. The
    // drag that went to another object is what cancels it.
    ui->PointerUp(0, {200, 200});
    EXPECT_EQ(clicks, 0);
    // The log has no "down" or "up" because the press belonged to the button; the holder gets only
    // the drag.
    EXPECT_EQ(log->events, (std::vector<std::string>{"begin@240,200", "drag@240,200", "end@200,200"}));
}

TEST_F(UiFixture, TogglesFlipOnClick) {
    GameObject* g = Panel("gyro", canvas->transform(), {100, 100, 50, 50});
    auto* toggle = g->AddComponent<Toggle>();
    GameObject* check = Panel("check", g->transform(), {110, 110, 30, 30});
    toggle->graphic = check->GetComponent<Image>();
    std::vector<bool> states;
    toggle->onValueChanged.AddListener([&](bool on) { states.push_back(on); });
    // The check mark starts at 110, so this click hits the toggle's own image and the next one
    // hits the mark.
    ui->Click({105, 105});
    ui->Click({120, 120});   // on the check mark's graphic: reaches the toggle too
    // The first flip gives false, so a new toggle starts on. Two flips bring it back, and the mark
    // shows again.
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
    EXPECT_TRUE(check->GetComponent<Image>()->enabled());
}

TEST_F(UiFixture, NameBoundHandlersSkipDestroyedTargetsAndReportMissingReceivers) {
    Button* button = MakeButton("b", {0, 0, 100, 100});
    auto* other = w.Create("other")->AddComponent<MenuController>();
    button->onClick.AddHandler(other, "btn_Play");
    button->onClick.AddHandler(menu, "btn_Missing");
    button->onClick.AddHandler(menu, "btn_Play");
    // The target is destroyed and a frame is run before the click, so the binding outlives its
    // target.
    Object::Destroy(&other->gameObject());
    w.Frame();
    // One click goes through all three bindings: the destroyed target is skipped, the unknown name
    // is logged once, and neither keeps the last handler from running.
    ui->Click({50, 50});
    EXPECT_EQ(menu->plays, 1);
    EXPECT_EQ(w.log().Count("btn_Missing"), 1);
}
