#pragma once
// One drawing call of the immediate-mode GUI pass, as recorded for tests and for the renderer.
//
// `rect` is in GUI pixels: origin at the top-left corner of the screen, y down. `matrix` is the GUI
// matrix that was in force; it maps GUI pixels to screen pixels (same top-left, y-down frame), so the
// quad to draw is `rect`'s corners through it (see Corners()). `uv` are texture coordinates from the
// texture's bottom-left corner; values past 0..1 repeat a texture whose wrap mode is Repeat.

#include "platform/math/Color.h"
#include "platform/gui/GUIStyle.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/render/Texture2D.h"
#include "platform/math/Vector2.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

enum class GuiCommandKind { Texture, TextureWithTexCoords, Label };

struct GuiDrawCommand {
    GuiCommandKind kind = GuiCommandKind::Texture;
    Rect rect;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    const Texture2D* texture = nullptr;
    uint64_t textureId = 0;
    std::shared_ptr<const Texture2D> keepAlive;   // set when the texture is shared-owned
    std::string text;
    Color color = Color::white;   // GUI::color when the call was made
    Matrix4x4 matrix;
    GUIStyle style;               // labels only

    // The corners of `rect` through `matrix`: top-left, top-right, bottom-right, bottom-left.
    std::array<Vector2, 4> Corners() const;
    // Axis-aligned bounds of Corners().
    Rect Bounds() const;
    // What a pixel of the texture (or of the text) is multiplied by.
    Color Tint() const { return kind == GuiCommandKind::Label ? color * style.textColor : color; }
};

} // namespace Engine
