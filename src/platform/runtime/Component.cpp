/*
 * Connects a component to its GameObject and, through that, to the World that runs its coroutines.
 * SetEnabled, the coroutine calls and SendMessage cope with having no GameObject, while the plain
 * accessors, the searches and AttachToObject use it unchecked and so need an attached component.
 * Messages carry a type-erased argument and are matched by name against the receivers a component
 * has declared.
 */
#include "platform/runtime/Component.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace Engine {

Component::Component() = default;
Component::~Component() = default;

World& Component::world() const { return _gameObject->world(); }
Transform& Component::transform() const { return _gameObject->transform(); }
const std::string& Component::name() const { return _gameObject->name(); }
const std::string& Component::tag() const { return _gameObject->tag(); }
bool Component::CompareTag(std::string_view tag) const { return _gameObject->CompareTag(tag); }

void Component::SetEnabled(bool value) {
    // Setting the same value again stops here, so the World hears only of real changes. The field
    // is updated before the call, so the World sees the new state.
    if (value == _enabled) return;
    _enabled = value;
    if (_gameObject) _gameObject->world().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy() && !_destroying;
}

CoroutineHandle Component::StartCoroutine(Coroutine routine, std::string name) {
    // A refused start destroys the routine it was given and returns a default handle.
    if (!_gameObject || !_gameObject->activeInHierarchy() || _destroying) {
        Debug::LogWarning(fmt::format("Timed sequence '{}' couldn't be started: '{}' is inactive", name,
                                      _gameObject ? _gameObject->name() : std::string()));
        return {};
    }
    // `this` is passed as the owner, the same key StopCoroutine by name and StopAllCoroutines use.
    return _gameObject->world().sequences().Start(this, std::move(routine), std::move(name));
}

void Component::StopCoroutine(std::string_view name) {
    if (_gameObject) _gameObject->world().sequences().StopNamed(this, name);
}

void Component::StopCoroutine(CoroutineHandle handle) {
    if (_gameObject && handle) _gameObject->world().sequences().Stop(handle.id);
}

void Component::StopAllCoroutines() {
    if (_gameObject) _gameObject->world().sequences().StopAll(this);
}

std::string MessageArgText(const MessageArg& arg) {
    if (!arg.has_value()) return {};
    // any_cast matches the exact stored type and converts nothing: a long or a string_view falls
    // through to "?". An empty argument has already given empty text above.
    if (auto p = std::any_cast<int>(&arg)) return fmt::format("{}", *p);
    if (auto p = std::any_cast<float>(&arg)) return fmt::format("{}", *p);
    if (auto p = std::any_cast<double>(&arg)) return fmt::format("{}", *p);
    if (auto p = std::any_cast<bool>(&arg)) return *p ? "true" : "false";
    if (auto p = std::any_cast<std::string>(&arg)) return *p;
    if (auto p = std::any_cast<const char*>(&arg)) return *p ? *p : "";
    return "?";
}

std::string Component::typeName() const {
    int status = 0;
    // The buffer comes from malloc and belongs to the caller, hence std::free below, which also
    // accepts the null returned on failure. In that case the undecoded type name is used.
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*this).name();
    std::free(demangled);
    return name;
}

bool Component::HasReceiver(std::string_view name) const {
    if (!_receivers) return false;
    for (const auto& r : *_receivers)
        if (r.name == name) return true;
    return false;
}

bool Component::InvokeReceiver(std::string_view name, const MessageArg& arg) {
    if (!_receivers) return false;
    for (size_t i = 0; i < _receivers->size(); ++i) {
        // The first receiver with this name decides the result; a later one with the same name is
        // not tried.
        if ((*_receivers)[i].name != name) continue;
        // A copy: the receiver may declare more receivers while it runs.
        auto call = (*_receivers)[i].call;
        // False means the argument did not fit the receiver. The caller gets false for an unknown
        // name too, but only a misfit is logged.
        if (call(arg)) return true;
        Debug::LogWarning(fmt::format("{} on '{}' received an argument of the wrong type", name,
                                      _gameObject ? _gameObject->name() : std::string()));
        return false;
    }
    return false;
}

Component* Component::FindComponent(ComponentTest isA) const {
    // Components being destroyed can still be in the list, so they are skipped here.
    for (const auto& c : _gameObject->_components)
        if (!c->_destroying && isA(c.get())) return c.get();
    return nullptr;
}

Component* Component::FindComponentInChildren(ComponentTest isA, bool includeInactive) const {
    Component* found = nullptr;
    // The visitor returns true to go on and false to stop, so the search ends at the first match.
    // FindComponentsInChildren always returns true to see them all.
    _gameObject->VisitChildren<Component>(includeInactive, [&](Component* c) {
        if (!isA(c)) return true;
        found = c;
        return false;
    });
    return found;
}

std::vector<Component*> Component::FindComponentsInChildren(ComponentTest isA, bool includeInactive) const {
    std::vector<Component*> found;
    _gameObject->VisitChildren<Component>(includeInactive, [&](Component* c) {
        if (isA(c)) found.push_back(c);
        return true;
    });
    return found;
}

Component* Component::FindComponentInParent(ComponentTest isA) const {
    // Starts at this component's own object and climbs to the root, so a match on the object
    // itself wins over one on a parent. Inactive objects are searched as well.
    for (const Transform* t = &_gameObject->transform(); t; t = t->parent())
        for (const auto& c : t->gameObject()._components)
            if (!c->_destroying && isA(c.get())) return c.get();
    return nullptr;
}

void Component::AttachToObject(std::unique_ptr<Component> component) const {
    _gameObject->Attach(std::move(component));
}

void Component::SendMessage(std::string_view name, const MessageArg& arg) const {
    if (_gameObject) _gameObject->SendMessage(name, arg);
}

} // namespace Engine
