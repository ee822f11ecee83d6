/*
 * Turns the scene into a flat JSON list. DumpScene settles the UI layout, then walks down from
 * each root with Add, which appends one item per object to a single shared array; WriteSceneDump
 * puts the resulting text in a file.
 */
#include "app/script/ScriptDump.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/ObjectPaths.h"
#include "platform/runtime/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using Json = nlohmann::ordered_json;

std::string ShortName(std::string name) {
    constexpr std::string_view engine = "Engine::";
    if (name.rfind(engine, 0) == 0) name.erase(0, engine.size());
    return name;
}

// Appends the object before its children, so a parent precedes its subtree and the paths carry the
// nesting.
void Add(Engine::GameObject& g, Json& out) {
    Json item;
    item["path"] = Engine::PathOf(g);
    item["active"] = g.activeInHierarchy();
    Json components = Json::array();
    for (const auto& c : g.components()) components.push_back(ShortName(c->typeName()));
    item["components"] = std::move(components);
    if (const auto* text = g.GetComponent<Engine::Text>()) item["text"] = text->text;
    if (const auto* image = g.GetComponent<Engine::Image>()) item["fill"] = image->fillAmount();
    if (auto* rect = g.GetComponent<Engine::RectTransform>()) {
        const Engine::Rect r = rect->screenRect();
        item["rect"] = {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
    } else {
        const Engine::Vector3 p = g.transform().position();
        item["position"] = {p.x, p.y, p.z};
    }
    out.push_back(std::move(item));
    // The check comes after the append, so an inactive object is itself listed.
    if (!g.activeInHierarchy()) return;
    for (Engine::Transform* child : g.transform().children()) Add(child->gameObject(), out);
}

} // namespace

std::string DumpScene(Engine::World& world) {
    // Rectangles are read straight from the elements below, so the layout must be brought up to
    // date first.
    Engine::UiSystem::Of(world).RefreshLayout();
    Json list = Json::array();
    for (Engine::GameObject* root : world.RootObjects()) Add(*root, list);
    // With the default handler, a label holding invalid UTF-8 would make the dump throw; here the
    // bad bytes are replaced.
    return list.dump(2, ' ', false, Json::error_handler_t::replace);
}

bool WriteSceneDump(Engine::World& world, const std::filesystem::path& file, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << DumpScene(world) << '\n';
    // A stream that failed to open is false here too, so this one test covers it as well as an
    // error in writing.
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}
