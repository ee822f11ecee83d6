#pragma once
// The stars on the level-selection tiles: each tile's three stars lit for the best the save holds
// for its mission ("Stars<N>"), as the screen opens.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

#include <array>
#include <vector>

namespace Engine {
class Image;
}

class LevelTileStars : public Engine::Component {
public:
    using Row = std::array<Engine::Ref<Engine::Image>, 3>;
    std::vector<Row> tiles;   // element k - 1: level k's stars

    void Start() override;
};
