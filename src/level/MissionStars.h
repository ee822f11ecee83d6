#pragma once
// The stars of a won mission and the best results kept for each mission. Winning earns the first
// star; health kept and seconds left on the countdown earn the other two, each from its threshold
// in the mission data. The best stars and the shortest time of each mission are stored as
// "Stars<N>" and "BestTime<N>" (seconds). A mission skipped with an advert earns none.
//
// The component sits beside the result panels: when the mission is won it fills the panel's star
// row and its best line ("NEW BEST" when this flight beat the stored one) and stores the result.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {
class Image;
class Text;
}
class MissionSummary;

class MissionStars : public Engine::Component {
public:
    struct Rule {
        int health = 50;        // percent kept, at least
        int secondsLeft = 0;    // on the countdown, at least
    };
    static constexpr int kMostStars = 3;
    static inline const std::string kStarsKey = "Stars";
    static inline const std::string kBestTimeKey = "BestTime";

    std::vector<Rule> rules;   // element k - 1: level k's
    std::array<Engine::Ref<Engine::Image>, kMostStars> starImages;
    Engine::Ref<Engine::Text> bestText;
    Engine::Ref<MissionSummary> summary;   // where the time flown is counted from

    // 1..3: what a win with this health (percent) and this many seconds left earns.
    static int Earned(const Rule& rule, float health, int secondsLeft);
    static int StarsOf(int level);
    // Seconds; 0 when the mission was never won.
    static float BestTimeOf(int level);
    static int TotalStars(int levels);
    // Stores a win where it beats the stored best (the stars and the time are each kept at their
    // best) and says whether it beat either.
    static bool Record(int level, int stars, float seconds);

    // The outcome of this flight, once the mission has been won (stars 0 before, or when lost).
    int stars() const { return _stars; }
    bool newBest() const { return _newBest; }

    void Update() override;

private:
    void Show();

    bool _decided = false;
    int _stars = 0;
    bool _newBest = false;
};
