/*
 * Assembles menu, hangar, radar and mission-start effects out of game objects and sets up the
 * components that carry them out at run time. The functions keep no state of their own: each takes
 * the world, plus a parent or target where it needs one, and wires objects together by reference.
 * Most leave their objects ready for use, while the mission start is built switched off and handed
 * back as a list for the caller to activate. Missing menu elements and voice files are logged and
 * passed over, so a scene still gets built without them.
 */
#include "scenes/SceneEffects.h"

#include "art/SceneryMeshes.h"
#include "effects/CameraRotator.h"
#include "effects/PlayAnimatins.h"
#include "effects/PlayVoice.h"
#include "effects/TouchCounter.h"
#include "effects/WheelMover.h"
#include "effects/textoffscript.h"
#include "effects/textscript.h"
#include "menus/PulseWithAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/WavFile.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/AssetPaths.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace SceneEffects {

namespace {

constexpr float kRevealPulse = 0.35f;   // seconds
// Waits add up, since each counts from the start of the line before: 1.5, then 1.5 + 5.0 = 6.5,
// then 6.5 + 4.0 = 10.5 seconds. The first line lasts about 4.5 s and so ends near 6.0, half a
// second before the second begins. A longer recording needs a longer wait on the entry after it.
struct VoiceLine {
    const char* file;
    float wait;   // seconds after the previous line started
};
// Each line waits for the one before to end (they last about 4.5, 3.5 and 5.3 s).
constexpr VoiceLine kVoices[] = {{"voices/tower.wav", 1.5f}, {"voices/wingman.wav", 5.0f}, {"voices/command.wav", 4.0f}};
constexpr float kBannerSeconds = 4.0f;
constexpr float kCameraDegreesPerSecond = 4.0f;
constexpr float kRadarDegreesPerFrame = 2.0f;
constexpr float kMenuMusicVolume = 0.5f;

// Anchors and pivot all sit at the middle, so `offset` runs from the parent's centre to the text's
// centre, with negative y going down.
Engine::GameObject* ScreenText(Engine::World& world, const std::string& name, Engine::Transform& parent, const std::string& words,
                               int size, Engine::Vector2 offset, Engine::Color colour) {
    Engine::GameObject* g = world.CreateGameObject(name, &parent);
    auto* rect = g->AddComponent<Engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    // With both anchors on one point, sizeDelta is the full size of the box and not a margin
    // around the parent.
    rect->sizeDelta = {900, 60};
    rect->SetAnchoredPosition(offset);
    auto* text = g->AddComponent<Engine::Text>(words);
    text->fontSize = size;
    text->color = colour;
    text->alignment = Engine::TextAnchor::MiddleCenter;
    // Keeps the text from catching taps meant for the controls underneath.
    text->raycastTarget = false;
    return g;
}

} // namespace

// The elements are revealed in the order of `names`, because that is the order in which they join
// the UI list. Each one gets its animation and sound here but switched off, and the PlayAnimatins
// component receives the list and the step to stage them.
void MenuReveal(Engine::World& world, Engine::Transform& panel, const std::vector<std::string>& names, float step) {
    auto* reveal = world.CreateGameObject("MenuReveal", &panel)->AddComponent<PlayAnimatins>();
    reveal->TimeToAnimate = step;
    const Engine::AudioClipRef tick = Engine::SoundLibrary::Get("click");
    for (const std::string& name : names) {
        Engine::Transform* element = panel.Find(name);
        if (!element) {
            // A misspelt or removed element costs only its own reveal; it takes no place in the
            // list, so the following ones move up.
            Engine::Debug::LogWarning(fmt::format("SceneEffects: the menu has no {} to reveal", name));
            continue;
        }
        Engine::GameObject& g = element->gameObject();
        auto* animation = g.AddComponent<Engine::Animation>();
        animation->AddClip({"reveal", kRevealPulse, Engine::WrapMode::Once, {}});
        // Left enabled, the animations would not wait for their turn in the reveal. The sound
        // below is disabled for the same reason.
        animation->SetEnabled(false);
        g.AddComponent<PulseWithAnimation>()->amplitude = 0.08f;
        auto* sound = g.AddComponent<Engine::AudioSource>();
        sound->clip = tick;
        sound->volume = 0.25f;
        // Pairs with MenuMusic, whose source plays in the Music group.
        sound->ducksMusic = true;
        sound->SetEnabled(false);
        reveal->UI.emplace_back(&g);
    }
}

Engine::GameObject* MenuMusic(Engine::World& world) {
    Engine::GameObject* music = world.CreateGameObject("MenuMusic");
    auto* loop = music->AddComponent<Engine::AudioSource>();
    loop->clip = Engine::SoundLibrary::Get("menumusic");
    loop->loop = true;
    loop->volume = kMenuMusicVolume;
    loop->group = Engine::AudioGroup::Music;
    return music;
}

Engine::GameObject* RadarBacking(Engine::World& world, float size, Engine::Vector2 margin) {
    Engine::GameObject* root = world.CreateGameObject("RadarBackingCanvas");
    auto* canvas = root->AddComponent<Engine::Canvas>();
    // A canvas has one scale mode for everything on it, which is why the plate cannot share a
    // canvas that scales with the screen.
    canvas->scaleMode = Engine::CanvasScaleMode::ConstantPixelSize;   // the radar is drawn in screen pixels
    // The plate stays underneath only while the other canvases keep an order above -2.
    canvas->sortingOrder = -2;
    Engine::GameObject* plate = world.CreateGameObject("RadarBacking", &root->transform());
    auto* rect = plate->AddComponent<Engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {1.0f, 1.0f};
    rect->sizeDelta = {size, size};
    // The pivot is the plate's own top right corner, so the margins are negated to move it inward:
    // a margin of {20, 30} puts that corner 20 pixels left of and 30 below the screen's.
    rect->SetAnchoredPosition({-margin.x, -margin.y});
    auto* image = plate->AddComponent<Engine::Image>(Engine::Sprite::Create(Engine::TextureLibrary::Get("radar_backing"), "radar_backing"));
    image->raycastTarget = false;
    return root;
}

// Puts a new object between the camera and its former parent; turning that object sweeps the
// camera round the pivot at a constant distance.
void HangarCameraOrbit(Engine::World& world, Engine::GameObject& camera, const Engine::Vector3& pivot) {
    Engine::GameObject* turn = world.CreateGameObject("HangarTurn", camera.transform().parent());
    // Must come before the camera is attached, or moving the turntable would drag the camera
    // along.
    turn->transform().SetPosition(pivot);
    // The `true` keeps the camera's world pose, so the view does not jump when its parent changes.
    camera.transform().SetParent(&turn->transform(), true);
    auto* rotator = turn->AddComponent<CameraRotator>();
    rotator->speedRotator = kCameraDegreesPerSecond;
}

std::vector<Engine::GameObject*> MissionStart(Engine::World& world, Engine::Transform& hud, Engine::GameObject* markers) {
    Engine::GameObject* radio = world.CreateGameObject("RadioVoices");
    auto* voice = radio->AddComponent<PlayVoice>();
    // Pointers to the numbered fields let one loop fill them. The loop's 3, both arrays and
    // kVoices must stay the same length.
    Engine::Ref<Engine::GameObject>* sounds[] = {&voice->Sound1, &voice->Sound2, &voice->Sound3};
    float* waits[] = {&voice->waitForSound1, &voice->waitForSound2, &voice->waitForSound3};
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* line = world.CreateGameObject(fmt::format("VoiceLine{}", i + 1), &radio->transform());
        std::string error;
        if (auto clip = Engine::WavFile::Load(Engine::AssetPaths::Find(kVoices[i].file), kVoices[i].file, error)) {
            auto* source = line->AddComponent<Engine::AudioSource>();
            source->clip = clip;
            source->volume = 0.9f;
        } else {
            // The line's object and its wait are still set below, so a missing file leaves a
            // silence and the later lines keep their times.
            Engine::Debug::LogWarning("SceneEffects: a voice line stays silent: " + error);
        }
        // Otherwise all three lines would come alive together as soon as the radio object is
        // activated.
        line->SetActive(false);
        *sounds[i] = line;
        *waits[i] = kVoices[i].wait;
    }

    // An empty holder, so that the title and the line under it are switched on and off together.
    Engine::GameObject* banner = world.CreateGameObject("StartBanner", &hud);
    banner->AddComponent<Engine::RectTransform>();
    Engine::GameObject* title = ScreenText(world, "StartTitle", banner->transform(), "MISSION START", 46, {0, -120},
                                           {1.0f, 0.82f, 0.3f, 1.0f});
    ScreenText(world, "StartLine", banner->transform(), "Good hunting, Eagle One", 24, {0, -160}, Engine::Color::white);
    // Both timers sit on objects of their own, so hiding a text does not switch off the timer that
    // belongs to it.
    auto* hide = world.CreateGameObject("StartBannerTimer")->AddComponent<textscript>();
    hide->txtimage = title;
    hide->parent = banner;
    hide->timew8 = kBannerSeconds;
    // Hangs from the HUD and not from the banner, so it can vanish independently of the banner.
    Engine::GameObject* go = ScreenText(world, "StartGo", hud, "GO!", 52, {0, -215}, {0.4f, 1.0f, 0.5f, 1.0f});
    Engine::GameObject* goTimer = world.CreateGameObject("StartGoTimer");
    goTimer->AddComponent<textoffscript>()->txt = go;
    std::vector<Engine::GameObject*> cue{radio, banner, &hide->gameObject(), go, goTimer};
    // Title and subtitle are missing from the list because they follow their parent, the banner.
    // The five listed objects do not contain one another, so the caller has to activate each of
    // them.
    for (Engine::GameObject* g : cue) g->SetActive(false);

    // Not part of the returned list, so it is active from the moment the scene is built.
    auto* taps = world.CreateGameObject("HudDoubleTap")->AddComponent<TouchCounter>();
    taps->latch = true;   // each double tap flips the markers; they start shown
    taps->openViewOnly = true;
    taps->OnOffButton = TouchCounter::kOn;
    taps->Button = markers;
    return cue;
}

// `ground` is a world position, whatever `parent` is. Only the dish carries the spinning
// component, so the mast stands still.
Engine::GameObject* RadarMast(Engine::World& world, Engine::Transform& parent, const Engine::Vector3& ground) {
    const Engine::Color steel{0.55f, 0.57f, 0.6f};
    Engine::GameObject* mast = world.CreateGameObject("RadarMast", &parent);
    mast->transform().SetPosition(ground);
    mast->AddComponent<Engine::MeshRenderer>(Art::SceneryMeshes::Building({1.6f, 14.0f, 1.6f}, steel));
    Engine::GameObject* dish = world.CreateGameObject("RadarDish", &mast->transform());
    // Repeats the mast's height of 14; change the two together.
    dish->transform().SetLocalPosition({0.0f, 14.0f, 0.0f});
    dish->AddComponent<Engine::MeshRenderer>(Art::SceneryMeshes::Building({10.0f, 3.0f, 0.8f}, steel));
    auto* spin = dish->AddComponent<WheelMover>();
    spin->Y = true;
    spin->turnSpeed = kRadarDegreesPerFrame;
    return mast;
}

} // namespace SceneEffects
