#pragma once
// The main menu's record: the stars won over all missions out of the most there are, and the pilot
// rank they give (the highest rank of the mission data whose stars the total reaches).

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Text;
}

class PilotRecord : public Engine::Component {
public:
    int levels = 24;
    std::vector<std::pair<std::string, int>> ranks;   // name and the stars it needs, fewest first
    Engine::Ref<Engine::Text> starsText, rankText;

    // The rank `total` stars give; empty without ranks.
    static std::string RankFor(const std::vector<std::pair<std::string, int>>& ranks, int total);

    void Start() override;
};
