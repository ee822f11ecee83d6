/*
 * Maps simulator behaviours to their text names and back through one table, so parsing, printing
 * and listing cannot disagree.
 */
#include "platform/backends/adsim/AdSimSettings.h"

#include <array>
#include <utility>

namespace Engine {

namespace {
constexpr std::array<std::pair<AdSimBehaviour, const char*>, 5> kNames{{
    {AdSimBehaviour::Fill, "fill"},
    {AdSimBehaviour::NoFill, "nofill"},
    {AdSimBehaviour::ShowFails, "fail"},
    {AdSimBehaviour::EarlyClose, "early-close"},
    {AdSimBehaviour::Precache, "precache"},
}};
} // namespace

std::optional<AdSimBehaviour> ParseAdSimBehaviour(std::string_view name) {
    // The match is exact and case-sensitive: "nofill" gives NoFill, while "NoFill" gives no value.
    for (const auto& [behaviour, text] : kNames)
        if (name == text) return behaviour;
    return std::nullopt;
}

const char* AdSimBehaviourName(AdSimBehaviour behaviour) {
    for (const auto& [b, text] : kNames)
        if (b == behaviour) return text;
    // Reached only for a value without a row in the table.
    return "?";
}

std::vector<std::string> AdSimBehaviourNames() {
    std::vector<std::string> names;
    for (const auto& entry : kNames) names.emplace_back(entry.second);
    return names;
}

} // namespace Engine
