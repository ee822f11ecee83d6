#pragma once
// A value the UI layout depends on (a RectTransform's anchors, pivot and size). It reads and
// assigns like the value itself; an assignment that changes it counts as a layout change, so the
// layout pass (UiSystem) runs only in frames after something changed.
//
// Read a component through the value: `Vector2(rect->sizeDelta).x`, or `rect->sizeDelta->x`.
// There is no writable component: a layout value changes only as a whole.

#include "platform/math/Vector2.h"

#include <cstdint>

namespace Engine {

// The count of layout changes in the process: every changed layout value, and every element that
// appears, is enabled or disabled, or moves to another parent. A layout pass is up to date with
// the count it saw.
class LayoutChanges {
public:
    static uint64_t count() { return s_count; }
    static void Note() { ++s_count; }

private:
    inline static uint64_t s_count = 0;
};

template <class T>
class LayoutValue {
public:
    constexpr LayoutValue() = default;
    constexpr LayoutValue(const T& value) : _value(value) {}
    LayoutValue(const LayoutValue& other) : _value(other._value) {}

    LayoutValue& operator=(const LayoutValue& other) { return *this = other._value; }
    LayoutValue& operator=(const T& value) {
        if (Differs(value, _value)) {
            _value = value;
            LayoutChanges::Note();
        }
        return *this;
    }

    operator const T&() const { return _value; }
    const T& value() const { return _value; }
    const T* operator->() const { return &_value; }

private:
    // Exact, unlike Vector2's approximate ==: the smallest change still has to be laid out.
    static bool Differs(const Vector2& a, const Vector2& b) { return a.x != b.x || a.y != b.y; }
    template <class U>
    static bool Differs(const U& a, const U& b) {
        return !(a == b);
    }

    T _value{};
};

} // namespace Engine
