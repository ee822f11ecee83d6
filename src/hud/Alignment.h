#pragma once
// The screen corner (or edge middle) a radar is placed against.

#include <cstdint>

enum class Alignment : int32_t {
    None = 0,
    LeftTop = 1,
    RightTop = 2,
    LeftBot = 3,
    RightBot = 4,
    MiddleTop = 5,
    MiddleBot = 6,
};
