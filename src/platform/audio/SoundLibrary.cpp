#include "platform/audio/SoundLibrary.h"

#include "platform/runtime/Debug.h"

#include <map>
#include <mutex>

namespace Engine {

namespace {

struct Library {
    std::mutex mutex;
    std::map<std::string, SoundLibrary::Recipe, std::less<>> recipes;
    std::map<std::string, AudioClipRef, std::less<>> built;
};

Library& TheLibrary() {
    static Library library;
    return library;
}

} // namespace

AudioClipRef SoundLibrary::Get(std::string_view name) {
    Library& lib = TheLibrary();
    std::lock_guard lock(lib.mutex);
    if (auto it = lib.built.find(name); it != lib.built.end()) return it->second;
    auto recipe = lib.recipes.find(name);
    if (recipe == lib.recipes.end()) {
        Debug::LogWarning(fmt::format("SoundLibrary: no sound named '{}'", name));
        return nullptr;
    }
    return lib.built.emplace(std::string(name), recipe->second()).first->second;
}

void SoundLibrary::Register(std::string name, Recipe recipe) {
    Library& lib = TheLibrary();
    std::lock_guard lock(lib.mutex);
    lib.built.erase(name);
    lib.recipes[std::move(name)] = std::move(recipe);
}

std::vector<std::string> SoundLibrary::Names() {
    Library& lib = TheLibrary();
    std::lock_guard lock(lib.mutex);
    std::vector<std::string> names;
    for (const auto& [name, recipe] : lib.recipes) names.push_back(name);
    return names;
}

} // namespace Engine
