/*
 * Runs a look, decide and act cycle before each frame: the game time passed goes to the sight, the
 * sight to the pilot, and the pilot's command to the stick, fire button and flare key. A campaign,
 * if there is one, steps first; it can end the run, and it decides whether the pilot is asked at
 * all. Score reports come after a frame and at the run's end, and are skipped in a scene without a
 * referee.
 */
#include "app/bot/BotRunner.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/World.h"
#include "scenes/SandboxReferee.h"

#include <algorithm>
#include <cmath>

namespace {

// A game pad's stick reads in steps of 1/32768 of its travel, and so does the bot's: a value on
// that grid is a float with its low mantissa bits clear, which keeps the bot's replays small (the
// stick moves every frame, and the replay stores every move).
float OnBotStickGrid(float v) {
    constexpr float kSteps = 32768.0f;
    // Rounds to the nearest step, then limits: 0.3 becomes 9830 / 32768, about 0.29999, and 1.2
    // becomes 1.
    return std::clamp(std::round(v * kSteps) / kSteps, -1.0f, 1.0f);
}

} // namespace

BotRunner::BotRunner(Engine::World& world, Options options) : _world(world), _player(world) {
    // The bot steers with the stick; a gyroscope would take over the steering.
    _player.SetGyroscopePresent(false);
    if (options.campaign) _campaign = std::make_unique<BotCampaign>(world, _player, options.retries, options.out, options.from);
}

// A campaign counts as lost until its last mission is won, so a run cut short also returns
// kCampaignLost.
int BotRunner::exitStatus() const { return !_campaign || _campaign->allWon() ? 0 : kCampaignLost; }

bool BotRunner::BeforeFrame() {
    const double now = _world.time();
    // The negative start value of _lastLook marks the first look, which has no earlier time to
    // measure from.
    const float dt = _lastLook < 0.0 ? 0.0f : static_cast<float>(now - _lastLook);
    _lastLook = now;
    if (_campaign && !_campaign->Step()) return false;
    _sight.Look(_world, dt);
    BotCommand command;
    if (!_campaign || _campaign->flying()) command = _pilot.Decide(_sight, dt);
    // Sent on every frame, flying or not, so that the default command releases the fire button
    // once a mission ends.
    _player.Stick({OnBotStickGrid(command.stick.x), OnBotStickGrid(command.stick.y)});
    _player.Fire(command.fire);
    if (command.flare) _player.PressKey(Engine::KeyCode::F);
    if (now >= _nextStatus && _sight.own().present && (!_campaign || _campaign->flying())) {
        _nextStatus = now + kStatusInterval;
        LogStatus(command);
    }
    return true;
}

void BotRunner::LogStatus(const BotCommand& command) const {
    const BotOwnJet& own = _sight.own();
    std::string chasing = "nobody in sight";
    if (const BotContact* c = _sight.Find(_pilot.target()))
        chasing = fmt::format("chasing '{}' {:.0f} m off, {:.0f} degrees from the nose", Engine::NameOf(*c->object.get()),
                              Engine::Vector3::Distance(c->position, own.position),
                              Engine::Vector3::Angle(own.forward, c->position - own.position));
    Engine::Debug::Log(fmt::format("[Bot] {}; {:.0f} m above the ground, turning {:.0f} {:.0f} {:.0f} degrees/s, {} in sight{}{}, "
                                   "stick {:.2f} {:.2f}",
                                   chasing, own.clearance, own.turnRate.x, own.turnRate.y, own.turnRate.z,
                                   _sight.contacts().size(), own.locked ? ", locked" : "", command.fire ? ", firing" : "",
                                   command.stick.x, command.stick.y));
}

void BotRunner::AfterFrame() {
    if (_world.time() < _nextReport) return;
    // Counts on from the due time, not from now, so a late frame does not shift the later reports:
    // 60, 120, 180.
    _nextReport += kReportInterval;
    Report("so far");
}

void BotRunner::RunEnded(const std::string& why) {
    if (_campaign && !_campaign->finished()) Engine::Debug::LogWarning("[Bot] the campaign stopped early: " + why);
    Report("at the end");
}

bool BotRunner::SandboxScore(Score& score) const {
    const auto* referee = _world.FindObjectOfType<SandboxReferee>();
    if (!referee) return false;
    score = {referee->kills, referee->losses, referee->hitsTaken, _world.time()};
    return true;
}

void BotRunner::Report(const char* when) const {
    Score s;
    // The rate below divides by the seconds: 3 kills in 90 s give 2.00 a minute.
    if (!SandboxScore(s) || s.seconds <= 0.0) return;
    Engine::Debug::Log(fmt::format("[Bot] Sandbox {}: {} kills in {:.0f} s ({:.2f} a minute), {} losses, {} hits taken",
                                   when, s.kills, s.seconds, s.kills * 60.0 / s.seconds, s.losses, s.hitsTaken));
}
