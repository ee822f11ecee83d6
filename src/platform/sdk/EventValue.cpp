/*
 * Renders an event value as text by visiting its variant; strings come back unquoted, so the text
 * "5" and the number 5 look alike.
 */
#include "platform/sdk/EventValue.h"

#include <fmt/format.h>

namespace Engine {

std::string EventValue::ToString() const {
    return std::visit(
        [](const auto& v) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                return v;
            else
                return fmt::format("{}", v);
        },
        _value);
}

} // namespace Engine
