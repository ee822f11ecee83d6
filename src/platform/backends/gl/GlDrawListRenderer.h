#pragma once
// Draws Dear ImGui's draw data (the overlay's 2D pass) with the renderer's own GL objects.
//
// It sets every piece of state it needs and reads none back: the scene renderer before it and the
// next frame after it set their own state in full. That matters in the browser, where a read of GL
// state (glGetIntegerv and the like) waits for the GPU to finish everything queued before it.
// What it leaves behind: blending and the scissor test off, no vertex array bound.

#include "platform/backends/gl/GlHeaders.h"
#include "platform/backends/gl/GlProgram.h"

struct ImDrawData;
struct ImFontAtlas;

namespace Engine {

class GlDrawListRenderer {
public:
    GlDrawListRenderer() = default;
    ~GlDrawListRenderer();
    GlDrawListRenderer(const GlDrawListRenderer&) = delete;
    GlDrawListRenderer& operator=(const GlDrawListRenderer&) = delete;

    // Builds the shader and the buffers and tells the current ImGui context what it can draw; false
    // when the GL context cannot run them.
    bool Init();
    // Uploads the font atlas (rasterised by then) and gives it its texture id.
    void UploadFonts(ImFontAtlas& atlas);
    // Draws `data` over the framebuffer of `width` x `height` pixels.
    void Render(const ImDrawData& data, int width, int height);

private:
    // Points the vertex attributes at the vertex buffer, `firstVertex` vertices in.
    void DeclareVertices(unsigned firstVertex);

    GlProgram _program;
    GLuint _vao = 0, _vbo = 0, _ibo = 0;
    GLuint _fontTexture = 0;
};

} // namespace Engine
