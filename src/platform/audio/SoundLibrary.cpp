#include "platform/audio/SoundLibrary.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/WorkAhead.h"

#include <future>
#include <map>
#include <mutex>

namespace Engine {

namespace {

// A clip is built outside the lock, so several can be made at once; one that is still being made
// is waited for. (A clip built ahead comes from StartAhead, whose last reference waits for its
// worker, so none outlives the library.)
struct Library {
    std::mutex mutex;
    std::map<std::string, SoundLibrary::Recipe, std::less<>> recipes;
    std::map<std::string, std::shared_future<AudioClipRef>, std::less<>> built;
};

Library& TheLibrary() {
    static Library library;
    return library;
}

} // namespace

AudioClipRef SoundLibrary::Get(std::string_view name) {
    Library& lib = TheLibrary();
    std::shared_future<AudioClipRef> clip;
    std::packaged_task<AudioClipRef()> build;
    {
        std::lock_guard lock(lib.mutex);
        if (auto it = lib.built.find(name); it != lib.built.end()) {
            clip = it->second;
        } else {
            auto recipe = lib.recipes.find(name);
            if (recipe == lib.recipes.end()) {
                Debug::LogWarning(fmt::format("SoundLibrary: no sound named '{}'", name));
                return nullptr;
            }
            build = std::packaged_task<AudioClipRef()>(recipe->second);
            clip = build.get_future().share();
            lib.built.emplace(std::string(name), clip);
        }
    }
    if (build.valid()) build();   // on this thread, the lock released
    return clip.get();
}

void SoundLibrary::Prepare(const std::vector<std::string>& names) {
    Library& lib = TheLibrary();
    std::lock_guard lock(lib.mutex);
    for (const std::string& name : names) {
        auto recipe = lib.recipes.find(name);
        if (recipe == lib.recipes.end() || lib.built.contains(name)) continue;
        lib.built.emplace(name, StartAhead(recipe->second).share());
    }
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
