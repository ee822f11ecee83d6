/*
 * Plays the latest recording inside the running game and afterwards puts the live session back.
 * Install hooks the watch request, which reads the file and loads a scene; BuildTheatre then
 * stores the live preferences, random state, clock and input device and sets the recorded ones in
 * their place. The mission hears the tape while TheatreDirector hears the live device through the
 * same ReplayInput. FramesOwed turns the chosen speed into whole frames to run, and Leave undoes
 * the swaps. All of them share g_stage, whose active flag says whether a replay is on.
 */
#include "app/replay/ReplayTheatre.h"

#include "app/replay/ReplayShelf.h"
#include "core/Preferences.h"
#include "flight/PlayerController.h"
#include "level/MissionRecorder.h"
#include "platform/backends/memory/MemoryPreferenceStore.h"
#include "platform/input/InputModule.h"
#include "platform/input/ReplayInput.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GamePlayScene.h"
#include "scenes/MissionWidgets.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <sstream>

using namespace Engine;

namespace {

// Indexed by the first four button numbers and by the keys 1 to 4, so the order must match the
// labels in BuildControls.
constexpr std::array<double, 4> kSpeeds{0.5, 1.0, 2.0, 4.0};
constexpr float kOrbitTurn = 90.0f;   // degrees a second with the arrow keys
constexpr float kDragTurn = 0.3f;     // degrees a pixel of mouse drag

// What the theatre put aside while a replay plays, and the playing.
struct Stage {
    std::shared_ptr<const ReplayFile> replay;
    std::unique_ptr<PreferenceStore> savedStore;
    RandomGenerator::State savedRandom{};
    World::ClockState savedClock;
    bool savedGyro = false;
    // Owned by the input module once installed as its backend; this is only a view of it, null
    // while no replay plays.
    ReplayInput* player = nullptr;
    // owed carries the fraction of a frame left over from one FramesOwed call to the next.
    double speed = 1.0, owed = 0.0;
    bool held = false, active = false;
};
Stage g_stage;

// Null means there is nothing to play: no replay was put on the shelf in this run, or its file
// does not decode, which is logged.
std::shared_ptr<const ReplayFile> ReadLatest() {
    if (!ReplayShelf::latest) return nullptr;
    std::ifstream in(*ReplayShelf::latest, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    ReplayRead read = ReplayFile::Decode(bytes.str());
    if (!read.file) {
        Debug::LogWarning(fmt::format("Replays: cannot play {}: {}", ReplayShelf::latest->string(), read.why));
        return nullptr;
    }
    return std::make_shared<const ReplayFile>(std::move(*read.file));
}

// The watcher's controls: the speed buttons, the orbit camera and EXIT, worked by the live device.
class TheatreDirector : public Component {
public:
    Ref<Text> status;
    std::vector<std::pair<Ref<RectTransform>, int>> buttons;   // 0..3 a speed, 4 hold, 5 orbit, 6 exit
    Ref<Camera> orbit;
    float yaw = 135.0f, pitch = 20.0f, distance = 35.0f;   // degrees about the jet, from behind; units

    void Update() override { HearLive(); }
    void LateUpdate() override;
    // The watcher's presses and keys of the last live poll; also between the frames a slow or held
    // replay leaves out.
    void HearLive();

private:
    void Press(int what);
    // Where the pointer was when last handled during a drag; empty when no drag is going on.
    std::optional<Vector2> _dragFrom;
};

// Restores what BuildTheatre put aside. The active flag is cleared first, so a second call does
// nothing and cannot hand back stores that were already moved out.
void Leave(World& world) {
    if (!g_stage.active) return;
    g_stage.active = false;
    MissionRecorder::playback.reset();
    // Cleared before the player goes, because the function holds a raw pointer to it.
    world.frameLength = nullptr;
    UiSystem::Of(world).liveBlocked = false;
    if (auto* input = world.GetModule<InputModule>()) {
        // The module's backend is the player; its live device goes back in its place.
        auto live = g_stage.player->TakeLive();
        // The live device must be taken out before this swap, since the player that held it is
        // dropped here.
        input->ReplaceBackend(std::move(live));
        input->Forget();
    }
    g_stage.player = nullptr;
    world.ReplacePreferences(std::move(g_stage.savedStore));
    // Loaded after the swap, so the values come from the player's own store again and not from the
    // recorded one.
    if (Preferences* p = Preferences::Instance()) p->Load();
    PlayerController::gyroSettings = g_stage.savedGyro;
    world.random().SetState(g_stage.savedRandom);
    world.RestoreClock(g_stage.savedClock);
    world.SetTimeScale(1.0);
    // With no replay held, entering the theatre's scene by name leads back to the menu.
    g_stage.replay.reset();
    Debug::Log("Replays: back from the replay");
    world.LoadScene("MainMenu");
}

void TheatreDirector::Press(int what) {
    // Choosing a speed does not release a hold: the replay stays still until hold is pressed
    // again.
    if (what >= 0 && what < 4) g_stage.speed = kSpeeds[static_cast<size_t>(what)];
    else if (what == 4) g_stage.held = !g_stage.held;
    else if (what == 5) {
        if (Camera* c = orbit.get()) c->SetEnabled(!c->enabled());
    } else if (what == 6) Leave(*World::Current());
}

// Lets FramesOwed reach the director when no frame runs and Update is not called.
Ref<TheatreDirector> g_director;

void TheatreDirector::HearLive() {
    if (!g_stage.active || !g_stage.player) return;
    const InputPoll& live = g_stage.player->live();
    for (const InputEvent& e : live.events) {
        if (e.kind == InputEvent::Kind::KeyDown) {
            // The number keys follow one another in KeyCode, so 3 gives index 2, which is 2x. Keys
            // outside 1 to 4 fall out of the range and are tried by name.
            const int k = static_cast<int>(e.key) - static_cast<int>(KeyCode::Alpha1);
            if (k >= 0 && k < 4) Press(k);
            else if (e.key == KeyCode::Space) Press(4);
            else if (e.key == KeyCode::O) Press(5);
            else if (e.key == KeyCode::Escape) Press(6);
        } else if (e.kind == InputEvent::Kind::MouseDown || e.kind == InputEvent::Kind::TouchDown) {
            // A mouse press is placed by the polled pointer, a touch by its own event.
            const Vector2 at = e.kind == InputEvent::Kind::MouseDown ? live.state.pointer : e.position;
            bool onButton = false;
            for (const auto& [rect, what] : buttons)
                if (RectTransform* r = rect.get(); r && r->screenRect().Contains(at)) {
                    Press(what);
                    onButton = true;
                    break;
                }
            // Only a press that misses all the buttons starts a drag, so pressing a button does
            // not swing the camera.
            if (!onButton) _dragFrom = at;
        } else if (e.kind == InputEvent::Kind::MouseUp || e.kind == InputEvent::Kind::TouchUp) {
            _dragFrom.reset();
        } else if (e.kind == InputEvent::Kind::TouchMove && _dragFrom) {
            // Each move counts from the last position, not from the start of the drag: 100 pixels
            // to the right add 30 degrees. Pitch stops at 80 degrees either way, short of straight
            // up or down, where the view would flip over.
            yaw += (e.position.x - _dragFrom->x) * kDragTurn;
            pitch = std::clamp(pitch - (e.position.y - _dragFrom->y) * kDragTurn, -80.0f, 80.0f);
            _dragFrom = e.position;
        }
    }
    if (!g_stage.active) return;
    if (_dragFrom && live.events.empty()) {   // a held mouse button drags with the pointer
        const Vector2 p = live.state.pointer;
        yaw += (p.x - _dragFrom->x) * kDragTurn;
        pitch = std::clamp(pitch - (p.y - _dragFrom->y) * kDragTurn, -80.0f, 80.0f);
        _dragFrom = p;
    }
    const auto h = live.state.axes.find("Horizontal"), v = live.state.axes.find("Vertical");
    const float dt = static_cast<float>(World::Current()->unscaledDeltaTime());
    // A fully pushed axis turns 90 degrees a second, or 1.5 degrees in a step of 1/60 s.
    if (h != live.state.axes.end()) yaw += h->second * kOrbitTurn * dt;
    if (v != live.state.axes.end()) pitch = std::clamp(pitch + v->second * kOrbitTurn * dt, -80.0f, 80.0f);
    const bool orbiting = orbit.get() && orbit.get()->enabled();
    if (Text* t = status.get())
        t->text = fmt::format("REPLAY  {}x{}{}", g_stage.speed, g_stage.held ? "  HELD" : "", orbiting ? "  ORBIT" : "");
    // The end of the recorded mission closes the theatre just as EXIT does.
    if (MissionRecorder::playback && MissionRecorder::playback->finished) Leave(*World::Current());
}

// Places the camera after the frame's updates, so that it follows where the jet is now. While
// orbit is off or no jet exists, the camera is left where it was.
void TheatreDirector::LateUpdate() {
    Camera* c = orbit.get();
    if (!c || !c->enabled()) return;
    GameObject* jet = World::Current()->FindWithTag("Player");
    if (!jet) return;
    const Vector3 centre = jet->transform().position();
    const Quaternion turn = Quaternion::Euler(pitch, yaw, 0.0f);
    // The camera steps back from the jet along its own line of sight, which keeps the jet in the
    // middle. At distance 35 and pitch 20 it sits about 12 units above. The turn is in world axes,
    // so the view does not roll with the jet.
    c->transform().SetPositionAndRotation(centre - turn * Vector3::forward * distance, turn);
}

void BuildControls(World& world) {
    using namespace MissionWidgets;
    GameObject* canvasObject = world.CreateGameObject("ReplayCanvas");
    canvasObject->AddComponent<Canvas>()->sortingOrder = 20;
    Transform& c = canvasObject->transform();
    auto* director = canvasObject->AddComponent<TheatreDirector>();
    g_director = director;
    GameObject* bar = Element(world, "ReplayBar", c, {0.5f, 0}, {760, 60}, {0, 92});
    bar->AddComponent<Image>()->color = kPanel;
    director->status = Label(world, bar->transform(), "REPLAY", 20, {0, 0.5f}, {230, 40}, {14, 0}, TextAnchor::MiddleLeft, kGold,
                             "ReplayStatus");
    const char* labels[] = {"0.5x", "1x", "2x", "4x", "HOLD", "ORBIT", "EXIT"};
    for (int i = 0; i < 7; ++i) {
        // Buttons of the watcher's own: they answer the live device, not the tape (no click handler).
        Button* b = MakeButton(world, fmt::format("Replay{}", labels[i]), bar->transform(), {0, 0.5f}, {68, 44},
                               {250.0f + 72.0f * static_cast<float>(i), 0}, labels[i], i == 6 ? kQuiet : kButton, nullptr, "", 18);
        // The loop index becomes the number Press acts on; reordering the labels means changing
        // Press and kSpeeds too.
        director->buttons.emplace_back(b->gameObject().GetComponent<RectTransform>(), i);
    }
    GameObject* orbitObject = world.CreateGameObject("ReplayOrbitCamera");
    auto* orbit = orbitObject->AddComponent<Camera>();
    orbit->depth = 10.0f;   // over the flight view, which keeps flying the recorded mission
    orbit->farClipPlane = 9000.0f;
    // Starts off, so the watcher first sees the recorded flight view.
    orbit->SetEnabled(false);
    director->orbit = orbit;
}

// Needs a decoded replay in g_stage; the scene callback checks that. Each live value is saved
// before its recorded counterpart replaces it.
void BuildTheatre(World& world) {
    Stage& s = g_stage;
    auto store = std::make_unique<MemoryPreferenceStore>();
    for (const PrefEntry& e : s.replay->preferences) {
        if (const auto* i = std::get_if<int32_t>(&e.value)) store->SetInt(e.key, *i);
        else if (const auto* f = std::get_if<float>(&e.value)) store->SetFloat(e.key, *f);
        else store->SetString(e.key, std::get<std::string>(e.value));
    }
    // The exchange hands back the live store, which is kept until Leave returns it. Changes the
    // mission makes to its preferences therefore land in the memory copy.
    s.savedStore = world.ReplacePreferences(std::move(store));
    if (Preferences* p = Preferences::Instance()) p->Load();
    s.savedGyro = PlayerController::gyroSettings;
    s.savedRandom = world.random().state();
    s.savedClock = world.clockState();
    auto playback = std::make_shared<MissionRecorder::Playback>();
    playback->replay = s.replay;
    MissionRecorder::playback = playback;
    auto* input = world.GetModule<InputModule>();
    // The live device is taken out first because the ReplayInput built next must own it; for that
    // moment the module has no backend.
    auto device = input->ReplaceBackend(nullptr);
    s.player = new ReplayInput(std::shared_ptr<const InputTape>(s.replay, &s.replay->tape), std::move(device));
    input->ReplaceBackend(std::unique_ptr<InputBackend>(s.player));
    input->Forget();
    world.frameLength = [player = s.player](double) { return player->nextSeconds(); };
    s.player->deliverUi = [&world](const UiPointerEvent& e) { UiSystem::Of(world).DeliverPointer(e, false); };
    // The watcher's own presses stay out of the mission's UI: only the recorded ones reach it.
    UiSystem::Of(world).liveBlocked = true;
    s.speed = 1.0;
    s.owed = 0.0;
    s.held = false;
    s.active = true;
    // Set right before the mission is built, so that its first random draws and times are the
    // recorded ones.
    world.random().SetState(s.replay->random);
    world.RestoreClock(s.replay->clock);
    GamePlayScene::Build(world);
    BuildControls(world);
}

} // namespace

void ReplayTheatre::Install(World& world) {
    world.RegisterScene(kScene, [](World& w) {
        if (!g_stage.replay) {   // nothing to play (a scene entered by name)
            w.LoadScene("MainMenu");
            return;
        }
        BuildTheatre(w);
    });
    // The hook keeps a reference to the world, so the world must outlive it. A request during a
    // replay is ignored, and one whose file cannot be read leaves the game where it is.
    MissionRecorder::onWatch = [&world] {
        if (g_stage.active) return;
        g_stage.replay = ReadLatest();
        if (!g_stage.replay) return;
        Debug::Log(fmt::format("Replays: watching {}", ReplayShelf::latest->filename().string()));
        world.LoadScene(kScene);
    };
}

// Returns how many frames to run now, which is 1 whenever no replay plays. At 0.5x the sum goes
// 0.5, 1.0, giving 0 frames and then 1; at 4x each call gives 4. A hold adds nothing, so it gives
// 0.
int ReplayTheatre::FramesOwed() {
    if (!g_stage.active) return 1;
    // The frame of a press on the watcher's buttons always runs, so the press is heard.
    if (!g_stage.held) g_stage.owed += g_stage.speed;
    const int owed = static_cast<int>(g_stage.owed);
    g_stage.owed -= owed;
    // With no frame to run, nothing else would poll the live device, and a held replay could never
    // be released.
    if (owed == 0 && g_stage.player) {
        g_stage.player->PollLive(World::Current() ? World::Current()->unscaledTime() : 0.0);
        if (TheatreDirector* director = g_director.get()) director->HearLive();
    }
    // The watcher may have left during the poll above; an ordinary frame is then due.
    return g_stage.active ? owed : 1;
}
