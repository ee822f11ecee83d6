#pragma once
// The immediate-mode GUI, valid during OnGUI. Rectangles are in pixels from the top-left corner of
// the screen, y down. Each call is recorded as a draw command of the frame (see GuiModule); outside
// a GUI pass the calls do nothing, and the getters give the defaults.

#include "platform/math/Color.h"
#include "platform/gui/GUISkin.h"
#include "platform/gui/GUIStyle.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/render/Texture2D.h"

#include <memory>
#include <string_view>

namespace Engine {

struct GUI {
    // A null texture draws nothing.
    static void DrawTexture(const Rect& position, const Texture2D* texture);
    static void DrawTexture(const Rect& position, const std::shared_ptr<Texture2D>& texture) {
        DrawTexture(position, texture.get());
    }
    // `texCoords` from the texture's bottom-left corner, in texture widths and heights.
    static void DrawTextureWithTexCoords(const Rect& position, const Texture2D* texture, const Rect& texCoords);
    static void DrawTextureWithTexCoords(const Rect& position, const std::shared_ptr<Texture2D>& texture,
                                         const Rect& texCoords) {
        DrawTextureWithTexCoords(position, texture.get(), texCoords);
    }
    // With the skin's label style, or with `style`.
    static void Label(const Rect& position, std::string_view text);
    static void Label(const Rect& position, std::string_view text, const GUIStyle& style);

    // Tints everything drawn after it in this component's pass.
    static Color color();
    static void SetColor(const Color& value);
    // Maps GUI pixels to screen pixels for everything drawn after it.
    static Matrix4x4 matrix();
    static void SetMatrix(const Matrix4x4& value);
    // The skin in force; SetSkin(nullptr) goes back to the default one. A skin set here must outlive
    // the component's OnGUI.
    static GUISkin& skin();
    static void SetSkin(GUISkin* value);

    static bool inPass();
};

} // namespace Engine
