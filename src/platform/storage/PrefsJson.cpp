/*
 * Copies the entries out of the store, sorts them and builds a JSON array in memory before
 * printing it. Floats take a detour through FloatValue; the other types go in as they are.
 */
#include "platform/storage/PrefsJson.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Engine {

namespace {

nlohmann::ordered_json FloatValue(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // The double nearest to the float's shortest decimal prints as that decimal ("0.1", not
    // "0.10000000149011612") and still reads back as the same float.
    return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

} // namespace

std::string DumpPreferencesJson(const PreferenceStore& store) {
    std::vector<PrefEntry> entries = store.Entries();
    std::stable_sort(entries.begin(), entries.end(),
                     [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PrefEntry& entry : entries) {
        // An ordered object prints its members in insertion order, so the assignments below fix
        // the order key, type, value.
        nlohmann::ordered_json item;
        item["key"] = entry.key;
        item["type"] = PrefTypeName(entry.Type());
        std::visit([&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, float>) item["value"] = FloatValue(value);
            else item["value"] = value;
        }, entry.value);
        list.push_back(std::move(item));
    }
    // The replace handler matters for stored text: the library's default handler throws on invalid
    // UTF-8, which would lose the whole dump.
    return list.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace Engine
