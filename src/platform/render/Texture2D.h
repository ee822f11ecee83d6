#pragma once
// An RGBA8 image made in code. Pixels are stored row by row from the bottom row up (pixel (0, 0) is
// the bottom-left corner, as texture coordinates count), four bytes per pixel. A renderer uploads
// the texture again whenever `version()` changes; call Apply() after editing pixels.
//
// Textures are shared: make them with Create() so the GUI can keep one alive until its frame is drawn.
//
// A texture made with CreatePainted() gets its pixels from its painter the first time anything reads
// or writes them (a renderer's upload, GetPixel, SetPixel...), so art that is never drawn (every
// texture of a headless run, a panel that stays hidden) costs nothing to make.

#include "platform/math/Color.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

enum class TextureWrapMode { Clamp, Repeat };
enum class FilterMode { Point, Bilinear };

class Texture2D : public std::enable_shared_from_this<Texture2D> {
public:
    Texture2D(std::string name, int width, int height);
    static std::shared_ptr<Texture2D> Create(std::string name, int width, int height);
    // Writes every pixel of a width × height texture (RGBA8, bottom row first) into `pixels`.
    using Painter = std::function<void(int width, int height, std::vector<uint8_t>& pixels)>;
    static std::shared_ptr<Texture2D> CreatePainted(std::string name, int width, int height, Painter painter);
    // Starts painting each of these that is not painted yet on a worker thread and returns at once
    // (for art a frame is about to draw); whoever reads its pixels meanwhile waits for them.
    static void PaintAhead(std::vector<std::shared_ptr<Texture2D>> textures);
    // Whether its pixels exist yet (false for a painted texture nothing has used).
    bool isPainted() const;

    const std::string& name() const { return _name; }
    int width() const { return _width; }
    int height() const { return _height; }
    // Unique for the process: a renderer's key for its uploaded copy.
    uint64_t id() const { return _id; }
    uint32_t version() const { return _version; }

    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    FilterMode filterMode = FilterMode::Bilinear;

    // Out-of-range coordinates are ignored (set) or read as clear (get).
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    void Fill(const Color& color);
    void Apply() { ++_version; }

    const std::vector<uint8_t>& pixels() const { return Painted(); }
    std::vector<uint8_t>& pixels() { return Painted(); }

    static uint8_t ToByte(float channel);

private:
    std::vector<uint8_t>& Painted() const;

    std::string _name;
    int _width;
    int _height;
    uint64_t _id;
    uint32_t _version = 0;
    mutable std::vector<uint8_t> _pixels;
    mutable Painter _painter;
    mutable std::mutex _painting;   // painted once, whichever thread (the library is shared) reads it first
    mutable std::atomic<bool> _painted{true};
};

} // namespace Engine
