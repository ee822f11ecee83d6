#pragma once
// A briefing's words about its mission's numbers come from the mission itself, so that retuning the
// waves, targets or countdown never leaves a briefing saying something else. A briefing writes them
// as placeholders in braces, filled when the mission data is read:
//
//   {enemies}  the enemies to destroy          {jets}, {missileJets}, {gunJets}  jets of the waves
//   {waves}    the waves                       {wave2}, {wave2.alive}  a wave's jets, how many up at once
//   {targets}  the enemy's targets             {radar}, {sam}, ... (any kind)  enemy targets of a kind
//   {own}      the player's own targets        {own.hangar}, ...  the player's own of a kind
//   {targetList}, {ownList}  the targets named and counted ("a radar and two missile sites")
//   {countdown}  the countdown ("ninety seconds", "two minutes", "115 seconds")
//
// A count reads as a word up to 99 ("three"), with a noun after it when one follows the name
// ({jets enemy fighter}: "one enemy fighter", "five enemy fighters"; an irregular plural after a
// bar: {ship ship|ships}); a capital first letter ({Jets}) starts the words with one. The numbers of
// a briefing come only from placeholders: one written out ("six", "90") is refused, as is an
// unknown placeholder or a brace left open.

#include <string>

struct Mission;

class MissionBriefing {
public:
    // The briefing of `mission` with its placeholders filled; on a fault, "" and `error` says why.
    static std::string Fill(const std::string& text, const Mission& mission, std::string& error);
    // The name the player knows a target kind by ("sam" is a "missile site").
    static std::string KindName(const std::string& kind);
    // A count in words, 0..99, and in digits above.
    static std::string Words(int count);
};
