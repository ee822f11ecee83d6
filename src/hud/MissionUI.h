#pragma once
// The briefing of the mission being flown: shown in its panel when the mission starts, closed and
// reopened by the panel's buttons ("btnCloseBriefing", "btnOpenBriefing"). The level comes from the
// player's profile; a level with no briefing in `missions` shows no panel at all.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

class MissionUI : public Engine::Component {
public:
    Engine::Ref<Engine::Text> txtMission;
    Engine::Ref<Engine::GameObject> panelMission;
    std::vector<std::string> missions;   // one briefing per level, level 1 first

    MissionUI();
    void btnCloseBriefing();
    void btnOpenBriefing();

protected:
    void Start() override;

private:
    bool _hasBriefing = false;
};
