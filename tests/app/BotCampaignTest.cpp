// The bot's way through a campaign, with each mission's outcome decided by the test: a lost
// mission gets exactly `retries` more tries, tries count afresh for the next mission, and the bot
// counts a mission as the game decided it, by its first outcome when a second follows in the same
// frame (the last enemy down as the player's jet goes down).

#include "app/bot/BotCampaign.h"
#include "level/GameManager.h"
#include "menus/MenuRig.h"
#include "platform/input/AutomatedPlayer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum class Outcome { Won, Lost, WonThenLost, LostThenWon };

struct CampaignRun {
    std::vector<std::string> attempts;   // "1 1 lost": mission, try, outcome
    std::string end;                     // the campaign's last line
    bool allWon = true;
};

// Plays the campaign from the first scene with `retries`, ending each attempt as `outcomes` say in
// turn, until the campaign ends or the outcomes run out.
CampaignRun Play(int retries, const std::vector<Outcome>& outcomes) {
    MenuTesting::MenuRig m;
    Engine::AutomatedPlayer player(m.world());
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    CampaignRun run;
    {
        BotCampaign campaign(m.world(), player, retries, out);
        EXPECT_TRUE(m.world().LoadSceneNow(kFirstScene));
        size_t next = 0;
        bool ended = false;   // the attempt under way has had its outcome
        for (int frame = 0; frame < 60 * 60 * 10 && campaign.Step(); ++frame) {
            if (!campaign.flying()) {
                ended = false;
            } else if (!ended) {
                if (next == outcomes.size()) break;
                GameManager* flow = GameManager::Instance();
                if (!flow) {
                    ADD_FAILURE() << "flying without a mission flow";
                    break;
                }
                const Outcome outcome = outcomes[next++];
                if (outcome == Outcome::LostThenWon) flow->GameOver();   // the player's jet down
                if (outcome != Outcome::Lost) flow->LevelComplete(false);   // the last enemy down
                if (outcome == Outcome::Lost || outcome == Outcome::WonThenLost) flow->GameOver();
                ended = true;
            }
            m.Frame();
        }
        run.allWon = campaign.allWon();
        EXPECT_TRUE(campaign.finished()) << "the campaign went on past its outcomes";
    }
    std::fclose(out);
    std::istringstream lines(std::string(text, size));
    std::free(text);
    static const std::regex attempt(R"(^mission +(\d+) try (\d+): (won|lost) )");
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, attempt)) run.attempts.push_back(match[1].str() + " " + match[2].str() + " " + match[3].str());
        else if (line.rfind("campaign: ", 0) == 0) run.end = line;
    }
    return run;
}

TEST(BotCampaign, ALostMissionGetsExactlyItsRetriesAndTheFirstOutcomeDecides) {
    using enum Outcome;
    const CampaignRun run = Play(1, {LostThenWon, Won, WonThenLost, Lost, Lost, Won});
    const std::vector<std::string> expected{"1 1 lost", "1 2 won", "2 1 won", "3 1 lost", "3 2 lost"};
    EXPECT_EQ(run.attempts, expected);
    EXPECT_NE(run.end.find("2 missions won"), std::string::npos) << run.end;
    EXPECT_NE(run.end.find("(mission 3 lost 2 times)"), std::string::npos) << run.end;
    EXPECT_FALSE(run.allWon);
}

TEST(BotCampaign, NoRetriesEndsTheCampaignAtTheFirstLoss) {
    using enum Outcome;
    const CampaignRun run = Play(0, {Won, Lost, Won});
    const std::vector<std::string> expected{"1 1 won", "2 1 lost"};
    EXPECT_EQ(run.attempts, expected);
    EXPECT_NE(run.end.find("(mission 2 lost 1 times)"), std::string::npos) << run.end;
}

} // namespace
