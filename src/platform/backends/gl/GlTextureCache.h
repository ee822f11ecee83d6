#pragma once
// GL copies of Texture2D images, uploaded on first use and again when a texture's version changes.
// Keyed by the texture's process-wide id; a copy nobody has drawn for a while is freed, so textures
// the game lets go of do not pile up on the GPU.

#include "platform/render/Texture2D.h"

#include "platform/backends/gl/GlHeaders.h"

#include <cstdint>
#include <unordered_map>

namespace Engine {

class GlTextureCache {
public:
    ~GlTextureCache();

    // The GL texture for `texture` (0 for none), uploading it if needed.
    GLuint Get(const Texture2D& texture);
    // Frees copies unused for `maxIdleFrames` frames; call once per frame.
    void EndFrame(uint64_t maxIdleFrames = 600);
    size_t size() const { return _entries.size(); }
    uint64_t uploads() const { return _uploads; }

private:
    struct Entry {
        GLuint name = 0;
        uint32_t version = 0;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<uint64_t, Entry> _entries;
    uint64_t _frame = 0;
    uint64_t _uploads = 0;
};

} // namespace Engine
