#pragma once
// A rectangle of a texture, in texture pixels from its bottom-left corner, for UI images.

#include "platform/math/Rect.h"
#include "platform/render/Texture2D.h"

#include <memory>
#include <string>

namespace Engine {

class Sprite {
public:
    Sprite(std::shared_ptr<Texture2D> texture, const Rect& rect, std::string name = {});
    // The whole texture; the sprite takes the texture's name unless given one.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, std::string name = {});
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect, std::string name = {});

    const std::shared_ptr<Texture2D>& texture() const { return _texture; }
    const Rect& rect() const { return _rect; }
    const std::string& name() const { return _name; }
    // The rectangle in texture coordinates (0..1); the zero rect without a texture.
    Rect uv() const;

private:
    std::shared_ptr<Texture2D> _texture;
    Rect _rect;
    std::string _name;
};

} // namespace Engine
