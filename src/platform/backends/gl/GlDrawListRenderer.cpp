/*
 * Turns ImGui's finished draw lists into GL draw calls with one small textured shader. Init comes
 * first, with a current GL and ImGui context, then UploadFonts, because the commands that draw
 * text carry the texture id it gives the atlas. Render copies one list at a time into a shared
 * pair of buffers and replays its commands, each with its own clip rectangle, texture and first
 * vertex. The vertex array remembers the index buffer and the attribute pointers between calls.
 */
#include "platform/backends/gl/GlDrawListRenderer.h"

#include "platform/math/Matrix4x4.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>

namespace Engine {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// ImDrawIdx is fixed when ImGui is compiled, so the GL type follows its size; a mismatch would
// make GL read the indices at the wrong width.
constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;

} // namespace

// The ids stay 0 until they are made, so this also works when Init failed or never ran. The GL
// context must still be current.
GlDrawListRenderer::~GlDrawListRenderer() {
    if (_fontTexture) glDeleteTextures(1, &_fontTexture);
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_ibo) glDeleteBuffers(1, &_ibo);
}

bool GlDrawListRenderer::Init() {
    if (!_program.Build("overlay", kVertex, kFragment)) return false;
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The vertex array records this binding, which is why Render never binds _ibo itself.
    // Unbinding the index buffer before the vertex array would lose it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    DeclareVertices(0);
    glBindVertexArray(0);
    // Commands may start past the 64k vertices a 16-bit index reaches (DeclareVertices moves the
    // attributes there), so ImGui can put any amount of text in one list.
    ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    return true;
}

void GlDrawListRenderer::UploadFonts(ImFontAtlas& atlas) {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    // A second call refills the same texture instead of making another.
    if (!_fontTexture) glGenTextures(1, &_fontTexture);
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    // The texture has no mipmaps, and GL's default minifying filter expects them: without this
    // line it would be incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The id is the GL texture name itself; Render casts it back from each command's GetTexID.
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(_fontTexture)));
    // The atlas is built once: its pixels and the font files it was built from are not needed again.
    atlas.ClearTexData();
    atlas.ClearInputData();
}

void GlDrawListRenderer::DeclareVertices(unsigned firstVertex) {
    // Offsets are in bytes from the start of the vertex buffer. With ImGui's default 20-byte
    // vertex, the uv of vertex 100 lies at 100 * 20 + 8 = 2008. Moving the pointers stands in for
    // a base-vertex draw, which OpenGL ES 3.0 does not have.
    const auto at = [&](size_t member) {
        return reinterpret_cast<void*>(static_cast<size_t>(firstVertex) * sizeof(ImDrawVert) + member);
    };
    constexpr auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, uv)));
    // GL_TRUE scales the four colour bytes from 0..255 to 0..1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(ImDrawVert, col)));
}

void GlDrawListRenderer::Render(const ImDrawData& data, int width, int height) {
    if (width <= 0 || height <= 0 || data.CmdListsCount == 0) return;
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colour blends by source alpha, while alpha adds up as coverage: 0.5 drawn over 0.5 gives 0.5
    // + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    // GUI pixels, y down, to clip space.
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    _program.Use();
    _program.Set("uProjection", Matrix4x4::Ortho(l, r, b, t, -1.0f, 1.0f));
    _program.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    // Unlike the index buffer, this binding is not part of the vertex array, and both glBufferData
    // and DeclareVertices work on whatever is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);

    const ImVec2 origin = data.DisplayPos, scale = data.FramebufferScale;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size * sizeof(ImDrawVert)),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size * sizeof(ImDrawIdx)),
                     list.IdxBuffer.Data, GL_STREAM_DRAW);
        unsigned firstVertex = 0;
        // The pointers may still stand where the previous list's last command left them.
        DeclareVertices(firstVertex);
        GLuint boundTexture = ~GLuint{0};   // none yet: the first command binds its own
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(&list, &cmd);
                continue;
            }
            const float x0 = (cmd.ClipRect.x - origin.x) * scale.x, y0 = (cmd.ClipRect.y - origin.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - origin.x) * scale.x, y1 = (cmd.ClipRect.w - origin.y) * scale.y;
            // An empty rectangle shows nothing, and a negative width or height would be a GL error
            // in glScissor.
            if (x1 <= x0 || y1 <= y0) continue;
            // Clip rectangles count y downwards and GL counts it from the bottom, so the lower
            // edge y1 becomes the origin. At height 720, a clip from y 100 to 200 starts at 520
            // and is 100 high.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(height) - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            const auto texture = static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID()));
            if (texture != boundTexture) {
                glBindTexture(GL_TEXTURE_2D, texture);
                boundTexture = texture;
            }
            if (cmd.VtxOffset != firstVertex) {
                firstVertex = cmd.VtxOffset;
                DeclareVertices(firstVertex);
            }
            // IdxOffset counts indices but GL wants bytes: with 2-byte indices, offset 300 becomes
            // byte 600.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), kIndexType,
                           reinterpret_cast<void*>(static_cast<size_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)));
        }
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

} // namespace Engine
