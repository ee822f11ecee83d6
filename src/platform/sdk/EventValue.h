#pragma once
// The value of one analytics event parameter: a whole number, a floating-point number, a flag or a
// text. Whole numbers of every width are kept as 64-bit, floating-point ones as double.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Engine {

class EventValue {
public:
    using Storage = std::variant<int64_t, double, bool, std::string>;

    template <std::integral T>
        requires(!std::same_as<T, bool>)
    EventValue(T value) : _value(static_cast<int64_t>(value)) {}
    template <std::floating_point T>
    EventValue(T value) : _value(static_cast<double>(value)) {}
    EventValue(bool value) : _value(value) {}
    EventValue(std::string value) : _value(std::move(value)) {}
    EventValue(std::string_view value) : _value(std::string(value)) {}
    EventValue(const char* value) : _value(std::string(value)) {}

    const Storage& storage() const { return _value; }
    template <class T>
    const T* As() const { return std::get_if<T>(&_value); }

    // For log lines: numbers as written by fmt, flags as true/false, texts as they are.
    std::string ToString() const;

    friend bool operator==(const EventValue&, const EventValue&) = default;

private:
    Storage _value;
};

} // namespace Engine
