/*
 * Keeps one map for the whole process from a name to its recipe and the texture built from it,
 * guarded by a single mutex. Get runs the recipe and stores the result while holding the lock, so
 * two threads cannot build the same entry twice. Prepare gathers textures through Has and Get,
 * then passes them on to be painted.
 */
#include "platform/render/TextureLibrary.h"

#include "platform/runtime/Debug.h"
#include "platform/render/TextureGenerator.h"

#include <cmath>
#include <map>
#include <mutex>

namespace Engine {

namespace {

struct Entry {
    TextureLibrary::Recipe recipe;
    std::shared_ptr<Texture2D> built;
};

struct Registry {
    std::mutex mutex;
    // std::less<> lets find() take a string_view without making a std::string first.
    std::map<std::string, Entry, std::less<>> entries;

    Registry() {
        const Color white = Color::white;
        const auto add = [&](std::string name, TextureLibrary::Recipe recipe) {
            entries.emplace(std::move(name), Entry{std::move(recipe), nullptr});
        };
        add("white", [=] { return TextureGenerator::Solid("white", 4, 4, white); });
        add("circle", [=] { return TextureGenerator::Circle("circle", 64, white); });
        add("ring", [=] { return TextureGenerator::Ring("ring", 64, 4.0f, white); });
        add("crosshair", [=] { return TextureGenerator::Crosshair("crosshair", 64, 2.0f, 8.0f, white); });
        add("roundedbox", [=] { return TextureGenerator::RoundedBox("roundedbox", 128, 48, 12.0f, white, Color::gray, 3.0f); });
        add("arrow", [=] { return TextureGenerator::Arrow("arrow", 64, white); });
    }
};

Registry& TheRegistry() {
    // Constructed on the first call, with the built-in names already added, so a Register made
    // during static initialisation also works.
    static Registry registry;
    return registry;
}

} // namespace

std::shared_ptr<Texture2D> TextureLibrary::Get(std::string_view name) {
    Registry& r = TheRegistry();
    std::unique_lock lock(r.mutex);
    auto it = r.entries.find(name);
    if (it == r.entries.end()) {
        // The lock is released before logging, so other threads need not wait for the log; `it` is
        // not used after this.
        lock.unlock();
        Debug::LogWarning(fmt::format("TextureLibrary: no texture named '{}'", name));
        return nullptr;
    }
    // A recipe that returns null leaves `built` empty, so the next Get runs it again.
    if (!it->second.built) it->second.built = it->second.recipe();
    return it->second.built;
}

void TextureLibrary::Prepare(const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<Texture2D>> textures;
    // Has and Get each take the lock themselves, so it must not be held around this loop:
    // std::mutex cannot be locked twice by one thread.
    for (const std::string& name : names)
        if (Has(name)) textures.push_back(Get(name));
    Texture2D::PaintAhead(std::move(textures));
}

bool TextureLibrary::Has(std::string_view name) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    return r.entries.find(name) != r.entries.end();
}

void TextureLibrary::Register(std::string name, Recipe recipe) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Drops only the library's reference to an earlier texture; holders of the old one keep it
    // alive.
    r.entries[std::move(name)] = Entry{std::move(recipe), nullptr};
}

std::vector<std::string> TextureLibrary::Names() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    for (const auto& [name, entry] : r.entries) names.push_back(name);
    return names;
}

} // namespace Engine
