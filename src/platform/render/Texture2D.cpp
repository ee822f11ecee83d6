/*
 * Holds RGBA pixels, four bytes each, which a painter may fill in lazily. Pixel access here goes
 * through Painted, which runs a pending painter once, under a lock, on whichever thread comes
 * first. PaintAhead uses this to do the work early in the background, so a later reader finds the
 * pixels ready or waits for them.
 */
#include "platform/render/Texture2D.h"
#include "platform/runtime/WorkAhead.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <mutex>

namespace Engine {

namespace {
std::atomic<uint64_t> g_nextTextureId{1};

// Textures being painted ahead. From StartAhead: one still at work at exit is waited for.
struct PaintingAhead {
    std::mutex mutex;
    std::vector<std::future<void>> running;
};

PaintingAhead& ThePaintingAhead() {
    static PaintingAhead painting;
    return painting;
}
}

// Negative sizes become 0. The buffer is sized from the clamped members, so `_width` and `_height`
// must be declared before `_pixels`. It starts as transparent black.
Texture2D::Texture2D(std::string name, int width, int height)
    : _name(std::move(name)), _width(width < 0 ? 0 : width), _height(height < 0 ? 0 : height),
      _id(g_nextTextureId.fetch_add(1)), _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0) {}

std::shared_ptr<Texture2D> Texture2D::Create(std::string name, int width, int height) {
    return std::make_shared<Texture2D>(std::move(name), width, height);
}

std::shared_ptr<Texture2D> Texture2D::CreatePainted(std::string name, int width, int height, Painter painter) {
    auto texture = Create(std::move(name), width, height);
    if (painter) {
        texture->_painter = std::move(painter);
        texture->_painted = false;
    }
    return texture;
}

void Texture2D::PaintAhead(std::vector<std::shared_ptr<Texture2D>> textures) {
    std::erase_if(textures, [](const auto& t) { return !t || t->isPainted(); });
    // Sorting by pointer brings duplicates together for unique, so each texture is queued once per
    // call.
    std::sort(textures.begin(), textures.end());
    textures.erase(std::unique(textures.begin(), textures.end()), textures.end());
    if (textures.empty()) return;
    PaintingAhead& painting = ThePaintingAhead();
    std::lock_guard lock(painting.mutex);
    // Done, or left for its first use (no threads): nothing to keep.
    std::erase_if(painting.running, [](const std::future<void>& f) {
        // Both a finished and a deferred future answer something other than timeout; only work
        // still running is kept.
        return f.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
    });
    for (auto& texture : textures)
        painting.running.push_back(StartAhead([texture = std::move(texture)]() mutable {
            (void)texture->pixels();
            texture.reset();   // the texture lives no longer than its users keep it
        }));
}

bool Texture2D::isPainted() const { return _painted.load(std::memory_order_acquire); }

std::vector<uint8_t>& Texture2D::Painted() const {
    // The acquire pairs with the release store below: a thread that sees true also sees the
    // finished pixels, without taking the lock.
    if (!_painted.load(std::memory_order_acquire)) {
        const std::lock_guard lock(_painting);
        // Checked again under the lock, since another thread may have painted while this one
        // waited.
        if (!_painted.load(std::memory_order_relaxed)) {
            Painter painter = std::move(_painter);
            _painter = nullptr;
            // The painter must write through the buffer it is given; this texture's own pixel
            // methods would re-enter this function before `_painted` is set.
            painter(_width, _height, _pixels);
            _painted.store(true, std::memory_order_release);
        }
    }
    return _pixels;
}

uint8_t Texture2D::ToByte(float channel) {
    if (!(channel > 0.0f)) return 0;   // also NaN
    if (channel >= 1.0f) return 255;
    // Rounds to nearest: 0.5 gives 127.5 and so 128.
    return static_cast<uint8_t>(std::lround(channel * 255.0f));
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    // Rows follow one another, four bytes a pixel: at width 4, pixel (1, 2) starts at byte (2 * 4
    // + 1) * 4 = 36.
    uint8_t* p = &Painted()[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::clear;
    const uint8_t* p = &Painted()[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::Fill(const Color& c) {
    const uint8_t bytes[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    // A pending painter runs first even though its pixels are overwritten; otherwise it would
    // later paint over the fill.
    std::vector<uint8_t>& pixels = Painted();
    for (size_t i = 0; i < pixels.size(); i += 4)
        for (int k = 0; k < 4; ++k) pixels[i + k] = bytes[k];
}

} // namespace Engine
