/*
 * Registers the game textures, menu textures and sounds once per process, even when several
 * threads call it.
 */
#include "art/GameArt.h"

#include "art/GameSounds.h"
#include "art/GameTextures.h"
#include "art/MenuTextures.h"

#include <mutex>

void Art::RegisterGameArt() {
    static std::once_flag once;
    std::call_once(once, [] {
        GameTextures::Register();
        MenuTextures::Register();
        GameSounds::Register();
    });
}
