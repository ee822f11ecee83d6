#include "scenes/MissionResultExtras.h"

#include "level/GameManager.h"
#include "level/MissionRecorder.h"
#include "level/MissionStars.h"
#include "level/MissionSummary.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureLibrary.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MissionData.h"
#include "scenes/MissionWidgets.h"

#include <fmt/format.h>

using namespace MissionWidgets;
using Engine::GameObject;
using Engine::TextAnchor;

namespace {
constexpr float kStar = 40.0f;   // a star's side on the panel, canvas units
} // namespace

void MissionResultExtras::Build(Engine::World& world, GameManager& flow, GameObject& counters, const std::vector<Mission>& missions) {
    GameObject* complete = flow.pnLevelComplete.get();
    if (!complete) return;
    auto* stars = counters.AddComponent<MissionStars>();
    for (const Mission& m : missions) stars->rules.push_back({m.stars.health, m.stars.secondsLeft});
    // The first summary on the counters is the won panel's.
    stars->summary = counters.GetComponent<MissionSummary>();

    Engine::Transform& d = complete->transform();
    const auto sprite = Engine::Sprite::Create(Engine::TextureLibrary::Get("star"));
    for (int i = 0; i < MissionStars::kMostStars; ++i) {
        GameObject* star = Element(world, fmt::format("StarWon{}", i + 1), d, {0.5f, 1},
                                   {kStar, kStar}, {(static_cast<float>(i) - 1.0f) * (kStar + 10.0f), -78});
        auto* image = star->AddComponent<Engine::Image>(sprite);
        image->color = {0.35f, 0.37f, 0.45f, 0.8f};
        image->raycastTarget = false;
        stars->starImages[static_cast<size_t>(i)] = image;
    }
    // The third column of the panel's second row, beside health and seconds left.
    Label(world, d, "BEST", 16, {0, 1}, {220, 20}, {380, -202}, TextAnchor::MiddleLeft, kGold);
    // Both result panels offer the replay of the flight just flown (not while one is playing).
    if (!MissionRecorder::playback)
        if (MissionRecorder* recorder = MissionRecorder::Current())
            for (GameObject* panel : {complete, flow.pnGameOver.get()})
                if (panel)
                    MakeButton(world, "btn_WatchReplay", panel->transform(), {0.5f, 0}, {260, 46}, {0, 104}, "WATCH REPLAY", kQuiet,
                               recorder, "btn_WatchReplay", 20);
    stars->bestText = Label(world, d, "", 26, {0, 1}, {220, 32}, {380, -226}, TextAnchor::MiddleLeft, Engine::Color::white, "BestResult");
}
