/*
 * Keeps one GL texture per engine texture id and refreshes it only when the source's version moves
 * on. Each lookup stamps the entry with the current frame number, and the per-frame tick uses
 * those stamps to free copies left idle. Lookups, ticks and destruction call GL, so they need the
 * owning context current.
 */
#include "platform/backends/gl/GlTextureCache.h"

namespace Engine {

GlTextureCache::~GlTextureCache() {
    for (auto& [id, e] : _entries) glDeleteTextures(1, &e.name);
}

GLuint GlTextureCache::Get(const Texture2D& texture) {
    auto [it, fresh] = _entries.try_emplace(texture.id());
    Entry& e = it->second;
    e.lastUsed = _frame;
    // A new entry starts at version 0, so the fresh flag keeps a texture that is itself at version
    // 0 from being skipped.
    if (!fresh && e.version == texture.version()) return e.name;
    if (fresh) glGenTextures(1, &e.name);
    glBindTexture(GL_TEXTURE_2D, e.name);
    // Rows are stored bottom row first, which is the order GL reads them in: v = 0 is the bottom.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (fresh || e.width != texture.width() || e.height != texture.height())
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture.pixels().data());
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        texture.pixels().data());
    const GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    e.version = texture.version();
    e.width = texture.width();
    e.height = texture.height();
    ++_uploads;
    return e.name;
}

void GlTextureCache::EndFrame(uint64_t maxIdleFrames) {
    ++_frame;
    // Sweeps run on every 60th frame: with a limit of 600, a copy last used at frame 5 survives
    // frame 600 (595 idle) and goes at 660.
    if (_frame % 60 != 0) return;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (_frame - it->second.lastUsed > maxIdleFrames) {
            glDeleteTextures(1, &it->second.name);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Engine
