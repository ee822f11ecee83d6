#pragma once
// An object template: a named recipe that builds an object tree. Instantiate builds one at a pose;
// the recipe fills in the new root (components, children, values) and its components wake after
// the whole tree is built, so Awake sees every value the recipe set.

#include <functional>
#include <string>

namespace Engine {

class GameObject;

class ObjectTemplate {
public:
    using Recipe = std::function<void(GameObject& root)>;
    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Recipe recipe) : _name(std::move(name)), _recipe(std::move(recipe)) {}

    const std::string& name() const { return _name; }
    bool valid() const { return static_cast<bool>(_recipe); }
    void Build(GameObject& root) const {
        if (_recipe) _recipe(root);
    }

private:
    std::string _name;
    Recipe _recipe;
};

} // namespace Engine
