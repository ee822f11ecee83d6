/*
 * Picks the briefing text for the profile's level once, in Start, and from then on only shows or
 * hides the panel. Both buttons reach their handlers through the names registered in the
 * constructor.
 */
#include "hud/MissionUI.h"

#include "core/Preferences.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"

MissionUI::MissionUI() {
    Receive("btnCloseBriefing", &MissionUI::btnCloseBriefing);
    Receive("btnOpenBriefing", &MissionUI::btnOpenBriefing);
}

void MissionUI::Start() {
    const Preferences* profile = Preferences::Instance();
    const int level = profile ? profile->Level() : 0;
    // Levels count from 1: with three missions, level 3 reads missions[2]. Level 0, also used
    // without a profile, is refused.
    _hasBriefing = level >= 1 && static_cast<size_t>(level) <= missions.size();
    if (!_hasBriefing) {
        Engine::Debug::LogWarning(fmt::format("MissionUI: no briefing for level {} ({} known); none shown", level,
                                              missions.size()));
        Engine::SetActive(panelMission, false);
        return;
    }
    if (txtMission) txtMission->text = missions[static_cast<size_t>(level - 1)];
    btnOpenBriefing();
}

void MissionUI::btnCloseBriefing() {
    Engine::SetActive(panelMission, false);
}

void MissionUI::btnOpenBriefing() {
    if (_hasBriefing) Engine::SetActive(panelMission, true);
}
