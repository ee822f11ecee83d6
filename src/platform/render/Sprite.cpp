/*
 * Ties a pixel rectangle to a shared texture and converts it to texture coordinates on request.
 */
#include "platform/render/Sprite.h"

namespace Engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, const Rect& rect, std::string name)
    : _texture(std::move(texture)), _rect(rect), _name(std::move(name)) {
    // Reads the member, because the `texture` parameter has already been moved from.
    if (_name.empty() && _texture) _name = _texture->name();
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, std::string name) {
    // The size is read before the texture is moved into the sprite below.
    const Rect whole = texture ? Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()))
                               : Rect::zero;
    return std::make_shared<Sprite>(std::move(texture), whole, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, std::string name) {
    return std::make_shared<Sprite>(std::move(texture), rect, std::move(name));
}

Rect Sprite::uv() const {
    if (!_texture || _texture->width() == 0 || _texture->height() == 0) return Rect::zero;
    const float w = static_cast<float>(_texture->width()), h = static_cast<float>(_texture->height());
    // For a 256 x 128 texture, the rectangle (64, 32, 128, 64) becomes (0.25, 0.25, 0.5, 0.5).
    return {_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h};
}

} // namespace Engine
