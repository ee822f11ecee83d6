#pragma once
// Where text sits in its rectangle, for GUI styles and UI texts.

namespace Engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

} // namespace Engine
