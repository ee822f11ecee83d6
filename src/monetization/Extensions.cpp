/*
 * Builds the analytics text of each enumerator from its source name. The X-macro lists yield name
 * arrays in enumerator order, BuildTexts turns each array into a table of finished texts, and
 * ToName indexes that table with the enum value. Renaming or reordering an enumerator therefore
 * needs no change here, but a rename alters the text that is sent.
 */
#include "monetization/Extensions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>

namespace {

using Events = AnalyticsManager::Events;
using Parameters = AnalyticsManager::Parameters;

#define CONTRAIL_NAME(name) #name,
constexpr const char* kEventNames[] = {CONTRAIL_ANALYTICS_EVENTS(CONTRAIL_NAME)};
constexpr const char* kParameterNames[] = {CONTRAIL_ANALYTICS_PARAMETERS(CONTRAIL_NAME)};
#undef CONTRAIL_NAME
constexpr size_t kEventCount = std::size(kEventNames);
constexpr size_t kParameterCount = std::size(kParameterNames);
// Adding or removing an enumerator stops the build until these counts are updated.
static_assert(kEventCount == 45 && kParameterCount == 76);

// Enumerators whose analytics text is their own name.
constexpr Events kEventsByOwnName[] = {Events::Custom,
                                       Events::AppException,
                                       Events::CanShowInterstitialAd,
                                       Events::CanShowInterstitialAdOneTime,
                                       Events::ShowedInterstitialAdOneTime,
                                       Events::CanShowRewardedAd};
// These keep even the prefix: BeaconAdNetworkClickID stays as it is instead of becoming
// "ad_network_click_id".
constexpr Parameters kParametersByOwnName[] = {Parameters::Custom, Parameters::BeaconAdNetworkClickID,
                                               Parameters::BeaconItemVariant, Parameters::TutorialName};

template <class Enum, size_t N, size_t M>
std::array<std::string, N> BuildTexts(const char* const (&names)[N], const Enum (&ownNames)[M]) {
    std::array<std::string, N> texts;
    for (size_t i = 0; i < N; ++i) {
        // The index is the enum value, because the enumerators count up from 0 in the order of the
        // same list.
        const bool own = std::find(std::begin(ownNames), std::end(ownNames), static_cast<Enum>(i)) != std::end(ownNames);
        texts[i] = own ? std::string(names[i]) : Extensions::SnakeCase(names[i]);
    }
    return texts;
}

template <size_t N>
std::string Lookup(const std::array<std::string, N>& texts, int32_t value) {
    // The sign is tested first, since a negative value cast to size_t would turn into a huge
    // index.
    if (value < 0 || static_cast<size_t>(value) >= N) return std::to_string(value);
    return texts[static_cast<size_t>(value)];
}

} // namespace

std::string Extensions::SnakeCase(std::string_view name) {
    constexpr std::string_view kPrefix = "Beacon";
    if (name.starts_with(kPrefix)) name.remove_prefix(kPrefix.size());
    std::string text;
    text.reserve(name.size() + 4);
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (i > 0 && std::isupper(c)) {
            const auto previous = static_cast<unsigned char>(name[i - 1]);
            if (std::islower(previous) || std::isdigit(previous)) text += '_';
        }
        text += static_cast<char>(std::tolower(c));
    }
    return text;
}

std::string Extensions::ToName(Events events) {
    // Built once, on the first call, and reused afterwards.
    static const auto texts = BuildTexts(kEventNames, kEventsByOwnName);
    return Lookup(texts, static_cast<int32_t>(events));
}

std::string Extensions::ToName(Parameters parameters) {
    static const auto texts = BuildTexts(kParameterNames, kParametersByOwnName);
    return Lookup(texts, static_cast<int32_t>(parameters));
}
