/*
 * Colours the first n stars of each tile lit and the rest unlit, n coming from MissionStars; with
 * 2, the third stays dark. Unassigned images are skipped.
 */
#include "menus/LevelTileStars.h"

#include "level/MissionStars.h"
#include "platform/ui/Image.h"

namespace {
const Engine::Color kTileStarLit{1.0f, 0.82f, 0.3f, 1.0f};
const Engine::Color kTileStarUnlit{0.1f, 0.12f, 0.2f, 0.55f};
} // namespace

void LevelTileStars::Start() {
    for (size_t k = 0; k < tiles.size(); ++k) {
        const int stars = MissionStars::StarsOf(static_cast<int>(k) + 1);
        for (int i = 0; i < 3; ++i)
            if (Engine::Image* star = tiles[k][static_cast<size_t>(i)].get()) star->color = i < stars ? kTileStarLit : kTileStarUnlit;
    }
}
