#pragma once
// The 2D pass over the 3D view, drawn through Dear ImGui's draw lists (ImGui serves only as a 2D
// renderer here: no ImGui windows, no ImGui input). It draws, in this order:
// - the screen-space UI: every root canvas's images (sprite, colour, straight and radial fills) and
//   texts, in the UI system's drawing order;
// - the immediate-mode GUI pass: each recorded command as a textured quad through its GUI matrix,
//   labels with the font at the requested size, aligned and wrapped in their rectangles;
// - the platform's busy indicator, while the game shows it: a spinner of twelve spokes turning once a
//   second (in real time) below the middle of the screen, as a phone draws its own over the app.
// Textures go to the GPU once (GlTextureCache) and again only when their version changes.

#include "platform/gui/GuiDrawCommand.h"
#include "platform/backends/gl/GlDrawListRenderer.h"
#include "platform/backends/gl/GlTextureCache.h"

#include <future>
#include <string_view>
#include <vector>

struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace Engine {

class Graphic;
class Image;
class Text;
class UiSystem;
enum class TextAnchor;

class ImGuiOverlay {
public:
    ImGuiOverlay() = default;
    ~ImGuiOverlay();
    ImGuiOverlay(const ImGuiOverlay&) = delete;
    ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

    // Creates the ImGui context, loads the font and the GL objects; false when that fails.
    bool Init();
    // Draws the UI and the GUI commands over the framebuffer of `width` × `height` pixels.
    void Draw(UiSystem* ui, const std::vector<GuiDrawCommand>& commands, int width, int height, float deltaTime,
              bool busy = false);
    GlTextureCache& textures() { return _textures; }

private:
    void DrawGraphic(Graphic& graphic);
    void DrawImage(Image& image);
    void DrawText(Text& text);
    void DrawCommand(const GuiDrawCommand& command);
    void DrawSpinner(int width, int height);
    // Lays `text` out in the rectangle (GUI pixels, y down) and appends it to the draw list.
    void AddText(std::string_view text, float x, float y, float w, float h, float size, TextAnchor anchor, bool wrap,
                 unsigned color);
    // The same text in `color`, moved one outline width in each of the eight directions.
    void AddOutline(std::string_view text, float x, float y, float w, float h, float size, TextAnchor anchor, bool wrap,
                    unsigned color);
    ImFont* FontFor(float size) const;
    void* TextureId(const Texture2D* texture);

    ImGuiContext* _context = nullptr;
    ImFont* _small = nullptr;   // crisp for small sizes
    ImFont* _large = nullptr;   // for headings and HUD numbers
    ImDrawList* _list = nullptr;
    GlTextureCache _textures;
    GlDrawListRenderer _drawLists;
    int _height = 0;
    float _spinnerTime = 0.0f;   // seconds of real time the spinner has turned
    bool _backendReady = false;
    std::future<void> _fontAtlas;   // the fonts' atlas, rasterised on a worker thread until the first Draw
};

} // namespace Engine
