#pragma once
// An object template: a named recipe that builds an object tree. Instantiate builds one at a pose;
// the recipe fills in the new root (components, children, values) and its components wake after
// the whole tree is built, so Awake sees every value the recipe set.
//
// A template may name the tag its root carries; the root gets it before the recipe runs, and code
// that holds only the template can ask for it (a weapon telling its own projectiles apart).

#include <functional>
#include <string>

namespace Engine {

class GameObject;

class ObjectTemplate {
public:
    using Recipe = std::function<void(GameObject& root)>;
    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Recipe recipe) : _name(std::move(name)), _recipe(std::move(recipe)) {}
    ObjectTemplate(std::string name, std::string tag, Recipe recipe)
        : _name(std::move(name)), _tag(std::move(tag)), _recipe(std::move(recipe)) {}

    const std::string& name() const { return _name; }
    // The root's tag; "Untagged" when the template names none.
    const std::string& tag() const { return _tag; }
    bool valid() const { return static_cast<bool>(_recipe); }
    void Build(GameObject& root) const;

private:
    std::string _name;
    std::string _tag = "Untagged";
    Recipe _recipe;
};

} // namespace Engine
