/*
 * Gathers the frame's UI graphics, recorded GUI commands and busy spinner into ImGui's background
 * draw list, which the GL renderer then draws. Init has to come first: it makes the context and
 * the fonts and starts rasterising the atlas on a worker, and the first Draw waits for that work
 * and uploads the result. Draw sets _list and _height before any drawing method runs, since those
 * methods append to the one and turn y-up positions into y-down ones with the other. UI texts and
 * GUI labels share AddText and AddOutline, so wrapping and alignment follow the same rules in
 * both.
 */
#include "platform/backends/gl/ImGuiOverlay.h"

#include "platform/ui/Canvas.h"
#include "platform/runtime/Debug.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageGeometry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/UiSystem.h"
#include "platform/runtime/WorkAhead.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Engine {

namespace {

// The two sizes the font is rasterised at; text of another size is one of these scaled, as FontFor
// chooses.
constexpr float kSmallFontPixels = 18.0f;
constexpr float kLargeFontPixels = 48.0f;

ImU32 ToImColor(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

const char* FindFont() {
    static const char* const kCandidates[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    };
    for (const char* path : kCandidates) {
        // With an error code, exists() answers false on a failed lookup instead of throwing, and
        // the search goes on to the next path.
        std::error_code error;
        if (std::filesystem::exists(path, error)) return path;
    }
    return nullptr;
}

// Horizontal and vertical place of an anchor: 0 start, 0.5 middle, 1 end.
void AnchorFactors(TextAnchor anchor, float& fx, float& fy) {
    // Relies on the anchors being numbered row by row, three to a row: 5 gives column 2 and row 1,
    // so fx = 1 and fy = 0.5, the middle of the right edge.
    const int i = static_cast<int>(anchor);
    fx = static_cast<float>(i % 3) * 0.5f;
    fy = static_cast<float>(i / 3) * 0.5f;
}

} // namespace

ImGuiOverlay::~ImGuiOverlay() {
    if (!_context) return;
    // The worker writes into the atlas, which belongs to the context, so it has to finish before
    // the context is destroyed. This matters when no Draw ever collected the future.
    if (_fontAtlas.valid()) _fontAtlas.wait();
    ImGui::SetCurrentContext(_context);
    ImGui::DestroyContext(_context);
}

bool ImGuiOverlay::Init() {
    IMGUI_CHECKVERSION();
    _context = ImGui::CreateContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from reading or writing its settings and log files in the working
    // directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (const char* font = FindFont()) {
        _small = io.Fonts->AddFontFromFileTTF(font, kSmallFontPixels);
        _large = io.Fonts->AddFontFromFileTTF(font, kLargeFontPixels);
    }
    // One missing size replaces both, so small and large text never come from different typefaces.
    if (!_small || !_large) {
        Debug::LogWarning("GUI: DejaVu Sans not found (package fonts-dejavu-core); texts use the built-in font");
        _small = _large = io.Fonts->AddFontDefault();
    }
    io.BackendRendererName = "contrail";
    _backendReady = _drawLists.Init();
    if (!_backendReady) Debug::LogError("GUI: the overlay's GL renderer did not start");
    // The glyphs are rasterised while the scene is built; nothing touches the atlas until the first
    // Draw, which uploads it.
    if (_backendReady)
        _fontAtlas = StartAhead([atlas = io.Fonts] {
            // The call is made for its effect on the atlas, which builds and keeps the pixels
            // itself; these locals are only required outputs. The lambda captures the atlas
            // pointer and nothing of the overlay.
            unsigned char* pixels = nullptr;
            int width = 0, height = 0;
            atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
        });
    return _backendReady;
}

// The switch comes at 18 * 1.4 = 25.2 pixels: size 25 enlarges the small font about 1.39 times,
// size 26 shrinks the large one to about 0.54.
ImFont* ImGuiOverlay::FontFor(float size) const { return size <= kSmallFontPixels * 1.4f ? _small : _large; }

void* ImGuiOverlay::TextureId(const Texture2D* texture) {
    // White leaves the tint unchanged, so an image without a sprite shows as a plain coloured
    // shape.
    if (!texture) texture = TextureLibrary::Get("white").get();
    return reinterpret_cast<void*>(static_cast<intptr_t>(_textures.Get(*texture)));
}

void ImGuiOverlay::Draw(UiSystem* ui, const std::vector<GuiDrawCommand>& commands, int width, int height,
                        float deltaTime, bool busy) {
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);   // the engine already works in framebuffer pixels
    // ImGui requires a positive time step, so a frame of zero length is passed as 0.1 ms. The
    // spinner below uses the unclamped value.
    io.DeltaTime = std::max(deltaTime, 1e-4f);
    _height = height;
    // get() leaves the future invalid, so the upload happens once. It has to precede NewFrame,
    // which needs a built atlas.
    if (_fontAtlas.valid()) {
        _fontAtlas.get();
        _drawLists.UploadFonts(*io.Fonts);
    }
    ImGui::NewFrame();
    // ImGui fills this list anew each frame; the pointer is for use between NewFrame and the end
    // of Render, and is cleared below.
    _list = ImGui::GetBackgroundDrawList();
    if (ui)
        for (Graphic* g : ui->DrawOrder()) DrawGraphic(*g);
    for (const GuiDrawCommand& c : commands) DrawCommand(c);
    if (busy) {
        _spinnerTime += deltaTime;
        DrawSpinner(width, height);
    } else {
        _spinnerTime = 0.0f;
    }
    ImGui::Render();
    _drawLists.Render(*ImGui::GetDrawData(), width, height);
    _list = nullptr;
    // Ageing the cache comes after rendering, because the draw lists refer to textures by GL name
    // and a copy freed earlier could still be needed.
    _textures.EndFrame();
}

void ImGuiOverlay::DrawGraphic(Graphic& graphic) {
    // A graphic that is neither an image nor a text draws nothing.
    if (auto* image = dynamic_cast<Image*>(&graphic)) DrawImage(*image);
    else if (auto* text = dynamic_cast<Text*>(&graphic)) DrawText(*text);
}

void ImGuiOverlay::DrawImage(Image& image) {
    // World corners are screen pixels, y up: bottom-left, top-left, top-right, bottom-right.
    const auto corners = image.rectTransform().GetWorldCorners();
    // Interpolating between the four corners instead of using a bounding box keeps rotated and
    // skewed images right. With a height of 720, a point at world y 700 lands at GUI y 20.
    const auto at = [&](Vector2 f) {   // a fraction of the rectangle to GUI pixels (y down)
        const Vector3 bottom = Vector3::Lerp(corners[0], corners[3], f.x);
        const Vector3 top = Vector3::Lerp(corners[1], corners[2], f.x);
        const Vector3 p = Vector3::Lerp(bottom, top, f.y);
        return ImVec2(p.x, static_cast<float>(_height) - p.y);
    };
    const Rect whole = image.sprite ? image.sprite->uv() : Rect(0, 0, 1, 1);
    const auto uvAt = [&](Vector2 f) { return ImVec2(whole.x + f.x * whole.width, whole.y + f.y * whole.height); };
    const ImU32 color = ToImColor(image.color);
    void* texture = TextureId(image.sprite ? image.sprite->texture().get() : nullptr);
    // Radial fills are written as raw triangles, since their outline is not a quad.
    if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Radial360) {
        const auto fan = ImageGeometry::RadialFan(image.fillAmount(), image.fillClockwise);
        if (fan.size() < 3) return;
        _list->PushTextureID(texture);
        // Every triangle shares fan[0], so n points make n - 2 triangles: 6 points give 4
        // triangles, 12 vertices and 12 indices. PrimVtx writes one of each per call, which is why
        // both reservations are equal.
        const int triangles = static_cast<int>(fan.size()) - 2;
        _list->PrimReserve(triangles * 3, triangles * 3);
        for (int i = 0; i < triangles; ++i)
            for (const Vector2& f : {fan[0], fan[i + 1], fan[i + 2]}) _list->PrimVtx(at(f), uvAt(f), color);
        _list->PopTextureID();
        return;
    }
    // Position and texture coordinates are cut by the same fraction, so a partly filled image is
    // cropped, not squeezed. For a sprite with u from 0.5 to 0.9, a part of width 0.25 starting at
    // 0 shows u from 0.5 to 0.6.
    const Rect part = image.VisibleFraction();
    if (part.width <= 0.0f || part.height <= 0.0f) return;
    const Vector2 tl{part.x, part.y + part.height}, tr{part.x + part.width, part.y + part.height},
        br{part.x + part.width, part.y}, bl{part.x, part.y};
    _list->AddImageQuad(texture, at(tl), at(tr), at(br), at(bl), uvAt(tl), uvAt(tr), uvAt(br), uvAt(bl), color);
}

void ImGuiOverlay::DrawSpinner(int width, int height) {
    constexpr int kSpokes = 12;
    const float size = static_cast<float>(std::min(width, height));
    const ImVec2 centre(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.82f);
    // Lengths follow the shorter side of the screen: at 720 pixels the spokes run from about 14.6
    // to 32.4 pixels from the centre and are about 7.1 thick.
    const float outer = size * 0.045f, inner = outer * 0.45f, thickness = std::max(2.0f, outer * 0.22f);
    // The lit spoke steps round once a second; the ones behind it fade out.
    const int lit = static_cast<int>(std::floor(_spinnerTime * kSpokes)) % kSpokes;
    for (int i = 0; i < kSpokes; ++i) {
        // Angle 0 points up, as y grows downwards, and larger angles go clockwise.
        const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / kSpokes;
        const ImVec2 dir(std::sin(angle), -std::cos(angle));
        // Adding kSpokes keeps the remainder from going negative: with spoke 1 lit, spoke 11 is (1
        // - 11 + 12) % 12 = 2 behind. Alpha falls from 1 at the lit spoke to 0.2 at 11 behind.
        const int behind = (lit - i + kSpokes) % kSpokes;
        const float alpha = 1.0f - 0.8f * static_cast<float>(behind) / (kSpokes - 1);
        _list->AddLine(ImVec2(centre.x + dir.x * inner, centre.y + dir.y * inner),
                       ImVec2(centre.x + dir.x * outer, centre.y + dir.y * outer),
                       ImGui::ColorConvertFloat4ToU32(ImVec4(1.0f, 1.0f, 1.0f, alpha)), thickness);
    }
}

void ImGuiOverlay::DrawText(Text& text) {
    if (text.text.empty()) return;
    RectTransform& rt = text.rectTransform();
    const Rect screen = rt.screenRect();
    const Canvas* canvas = rt.rootCanvas();
    const float scale = canvas ? canvas->appliedScaleFactor() : 1.0f;
    const float size = static_cast<float>(text.fontSize) * scale;
    // The screen rectangle has y up from the bottom: at height 720, a rectangle with y 100 and
    // height 40 has its top at GUI y 580.
    const float top = static_cast<float>(_height) - (screen.y + screen.height);
    // The canvas's outline goes round light text only: dark text sits on a light plate of its own.
    const bool light = text.color.r * 0.2126f + text.color.g * 0.7152f + text.color.b * 0.0722f > 0.5f;
    // An outline of the text's own wins; otherwise light text under a canvas takes the canvas's,
    // and other text keeps its own transparent one, which draws nothing. Pure red has a luminance
    // of 0.2126 and counts as dark.
    const Color outline = text.outlineColor.a > 0.0f || !canvas || !light ? text.outlineColor : canvas->textOutline;
    // Drawn before the text so that the glyphs cover it. Its alpha is multiplied by the text's, so
    // both fade together: 0.8 and 0.5 give 0.4.
    if (outline.a > 0.0f)
        AddOutline(text.text, screen.x, top, screen.width, screen.height, size, text.alignment, true,
                   ToImColor(outline * Color(1, 1, 1, text.color.a)));
    AddText(text.text, screen.x, top, screen.width, screen.height, size, text.alignment, true, ToImColor(text.color));
}

void ImGuiOverlay::DrawCommand(const GuiDrawCommand& c) {
    if (c.kind == GuiCommandKind::Label) {
        // Marks where this label's vertices begin. The label is laid out in its untransformed
        // rectangle, and the matrix then moves just these vertices, outline included, leaving
        // earlier drawing alone.
        const int first = _list->VtxBuffer.Size;
        if (c.style.outlineColor.a > 0.0f)
            AddOutline(c.text, c.rect.x, c.rect.y, c.rect.width, c.rect.height, static_cast<float>(c.style.fontSize),
                       c.style.alignment, c.style.wordWrap, ToImColor(c.color * c.style.outlineColor));
        AddText(c.text, c.rect.x, c.rect.y, c.rect.width, c.rect.height, static_cast<float>(c.style.fontSize),
                c.style.alignment, c.style.wordWrap, ToImColor(c.Tint()));
        if (!(c.matrix == Matrix4x4::identity))
            for (int i = first; i < _list->VtxBuffer.Size; ++i) {
                ImDrawVert& v = _list->VtxBuffer[i];
                const Vector3 p = c.matrix.MultiplyPoint3x4({v.pos.x, v.pos.y, 0.0f});
                v.pos = ImVec2(p.x, p.y);
            }
        return;
    }
    // Unlike an image without a sprite, a textured command without a texture is dropped.
    if (!c.texture) return;
    const auto k = c.Corners();   // top-left, top-right, bottom-right, bottom-left; GUI pixels
    const Rect& uv = c.uv;        // from the texture's bottom-left
    // The top corners take the larger v because uv is measured upwards: a uv of y 0.5 and height
    // 0.5 gives v = 1 at the top and 0.5 at the bottom.
    _list->AddImageQuad(TextureId(c.texture), ImVec2(k[0].x, k[0].y), ImVec2(k[1].x, k[1].y), ImVec2(k[2].x, k[2].y),
                        ImVec2(k[3].x, k[3].y), ImVec2(uv.x, uv.y + uv.height), ImVec2(uv.x + uv.width, uv.y + uv.height),
                        ImVec2(uv.x + uv.width, uv.y), ImVec2(uv.x, uv.y), ToImColor(c.Tint()));
}

void ImGuiOverlay::AddOutline(std::string_view text, float x, float y, float w, float h, float size, TextAnchor anchor,
                              bool wrap, unsigned color) {
    // Whole pixels, at least one: size 20 gives 1, size 48 gives 3.
    const float d = std::max(1.0f, std::round(size / 14.0f));
    // The text is laid out once, to the left and above; the other seven copies are its glyphs moved
    // by whole steps of d, which is what laying each out again would give (every line starts on a
    // whole pixel and d is whole).
    const int firstVertex = _list->VtxBuffer.Size;
    const int firstIndex = _list->IdxBuffer.Size;
    const int commands = _list->CmdBuffer.Size;
    const auto firstValue = static_cast<ImDrawIdx>(_list->_VtxCurrentIdx);
    AddText(text, x - d, y - d, w, h, size, anchor, wrap, color);
    const int vertices = _list->VtxBuffer.Size - firstVertex;
    const int indices = _list->IdxBuffer.Size - firstIndex;
    const bool copyable = vertices > 0 && _list->CmdBuffer.Size == commands;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            // The centre is left for the caller's own text, and the upper-left copy is the one
            // already laid out.
            if ((dx == 0 && dy == 0) || (dx == -1 && dy == -1)) continue;
            if (!copyable) {   // nothing drawn, or the glyphs crossed into a new draw command
                AddText(text, x + static_cast<float>(dx) * d, y + static_cast<float>(dy) * d, w, h, size, anchor, wrap,
                        color);
                continue;
            }
            // Measured from the upper-left copy, not from the centre: with d = 3, the copy at dx =
            // 1, dy = 0 moves by (6, 3).
            const ImVec2 shift(static_cast<float>(dx + 1) * d, static_cast<float>(dy + 1) * d);
            _list->PrimReserve(indices, vertices);
            // PrimReserve may grow the buffers and start a new command: read the first copy afresh.
            const ImDrawVert* from = _list->VtxBuffer.Data + firstVertex;
            const ImDrawIdx* fromIdx = _list->IdxBuffer.Data + firstIndex;
            // Read after PrimReserve, which may restart vertex numbering for a new command.
            // Indices are rebased on it: with firstValue 8 and base 40, index 10 becomes 42.
            const auto base = static_cast<ImDrawIdx>(_list->_VtxCurrentIdx);
            for (int i = 0; i < vertices; ++i) {
                ImDrawVert v = from[i];
                v.pos.x += shift.x;
                v.pos.y += shift.y;
                _list->_VtxWritePtr[i] = v;
            }
            for (int i = 0; i < indices; ++i)
                _list->_IdxWritePtr[i] = static_cast<ImDrawIdx>(fromIdx[i] - firstValue + base);
            // PrimReserve only makes room. Without these advances, the next primitive's indices
            // would point at this copy's vertices.
            _list->_VtxWritePtr += vertices;
            _list->_IdxWritePtr += indices;
            _list->_VtxCurrentIdx += static_cast<unsigned>(vertices);
        }
}

void ImGuiOverlay::AddText(std::string_view text, float x, float y, float w, float h, float size, TextAnchor anchor,
                           bool wrap, unsigned color) {
    if (text.empty() || size <= 0.0f) return;
    ImFont* font = FontFor(size);
    const float scale = size / font->FontSize;
    // Break into lines: at newlines, and where a line would overflow the width when wrapping.
    std::vector<std::pair<const char*, const char*>> lines;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    while (p < end) {
        const char* lineEnd = std::find(p, end, '\n');
        const char* q = p;
        while (q < lineEnd) {
            // A width of zero or less turns wrapping off.
            const char* cut = wrap && w > 0.0f ? font->CalcWordWrapPositionA(scale, q, lineEnd, w) : lineEnd;
            if (cut <= q) cut = q + 1;   // a single glyph wider than the box still goes out
            lines.emplace_back(q, cut);
            q = cut;
            while (q < lineEnd && *q == ' ') ++q;
        }
        // An empty line still takes up its height, so "a\n\nb" makes three lines; a newline at the
        // very end adds none.
        if (lineEnd == p) lines.emplace_back(p, p);
        p = lineEnd < end ? lineEnd + 1 : end;
    }
    float fx = 0.0f, fy = 0.0f;
    AnchorFactors(anchor, fx, fy);
    const float lineHeight = size;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Two lines of size 20 in a box 100 high start 30 below its top when centred vertically. A
    // block taller than the box gives a negative offset and sticks out equally above and below.
    float top = y + (h - blockHeight) * fy;
    for (const auto& [b, e] : lines) {
        const float lineWidth = font->CalcTextSizeA(size, FLT_MAX, 0.0f, b, e).x;
        _list->AddText(font, size, ImVec2(std::round(x + (w - lineWidth) * fx), std::round(top)), color, b, e);
        top += lineHeight;
    }
}

} // namespace Engine
