/*
 * Fills two menu texts once at start: the stars won against the most possible, and the rank they
 * earn, in capitals.
 */
#include "menus/PilotRecord.h"

#include "level/MissionStars.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <cctype>

std::string PilotRecord::RankFor(const std::vector<std::pair<std::string, int>>& ranks, int total) {
    std::string name;
    // The last match wins, so order matters: with needs of 0, 10 and 30, a total of 12 ends on the
    // second rank.
    for (const auto& [rank, stars] : ranks)
        if (total >= stars) name = rank;
    return name;
}

void PilotRecord::Start() {
    const int total = MissionStars::TotalStars(levels);
    if (Engine::Text* t = starsText.get()) t->text = fmt::format("{} / {}", total, levels * MissionStars::kMostStars);
    if (Engine::Text* t = rankText.get()) {
        std::string name = RankFor(ranks, total);
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        t->text = name;
    }
}
