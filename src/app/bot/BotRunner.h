#pragma once
// The bot pilot at the controls of a run: before every frame it looks (BotSight), decides
// (BotPilot) and moves the stick and the fire button through AutomatedPlayer, as a game pad would.
// It flies whatever jet the player has in the running scene; on the Sandbox range it keeps the
// score and logs it every minute of game time and when the run ends. With a campaign it also goes
// through the screens (BotCampaign) and flies only while a mission is under way.

#include "app/FrameHook.h"
#include "app/bot/BotCampaign.h"
#include "app/bot/BotPilot.h"
#include "app/bot/BotSight.h"
#include "platform/input/AutomatedPlayer.h"

#include <cstdio>
#include <memory>

namespace Engine {
class World;
}

class BotRunner : public FrameHook {
public:
    static constexpr double kReportInterval = 60.0;   // game seconds
    static constexpr double kStatusInterval = 5.0;    // game seconds between the log's flight lines

    static constexpr int kCampaignLost = 3;   // exit status of a campaign not won to the end

    struct Options {
        bool campaign = false;
        int retries = 3;             // more tries of a lost mission
        std::FILE* out = stdout;     // the campaign's attempt lines
    };
    BotRunner(Engine::World& world, Options options);

    bool BeforeFrame() override;
    void AfterFrame() override;
    void RunEnded(const std::string& why) override;
    int exitStatus() const override;
    const BotCampaign* campaign() const { return _campaign.get(); }

    // The Sandbox's tally as the bot has played it; false outside the Sandbox.
    struct Score {
        int kills = 0;
        int losses = 0;
        int hitsTaken = 0;
        double seconds = 0.0;
    };
    bool SandboxScore(Score& score) const;

private:
    void Report(const char* when) const;
    void LogStatus(const BotCommand& command) const;

    Engine::World& _world;
    Engine::AutomatedPlayer _player;
    BotSight _sight;
    BotPilot _pilot;
    double _lastLook = -1.0;
    double _nextReport = kReportInterval;
    double _nextStatus = 0.0;
    std::unique_ptr<BotCampaign> _campaign;
};
