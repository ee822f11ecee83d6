#pragma once
// The bot pilot at the controls of a run: before every frame it looks (BotSight), decides
// (BotPilot) and moves the stick and the fire button through AutomatedPlayer, as a game pad would.
// It flies whatever jet the player has in the running scene; on the Sandbox range it keeps the
// score and logs it every minute of game time and when the run ends.

#include "app/FrameHook.h"
#include "app/bot/BotPilot.h"
#include "app/bot/BotSight.h"
#include "platform/input/AutomatedPlayer.h"

namespace Engine {
class World;
}

class BotRunner : public FrameHook {
public:
    static constexpr double kReportInterval = 60.0;   // game seconds

    explicit BotRunner(Engine::World& world);

    bool BeforeFrame() override;
    void AfterFrame() override;
    void RunEnded(const std::string& why) override;
    int exitStatus() const override { return 0; }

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

    Engine::World& _world;
    Engine::AutomatedPlayer _player;
    BotSight _sight;
    BotPilot _pilot;
    double _lastLook = -1.0;
    double _nextReport = kReportInterval;
};
