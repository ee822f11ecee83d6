#pragma once
// The base of everything that lives in the world: game objects and their components.
// Also the home of the static helpers gameplay code calls unqualified from its components
// (Destroy, Instantiate, DontDestroyOnLoad, the Find family).

#include "platform/runtime/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class ObjectTemplate;
struct Quaternion;
struct Vector3;
class World;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Creation order in the world; unique for the process.
    uint64_t serial() const { return _serial; }
    std::shared_ptr<const Liveness> LivenessToken() const { return _liveness; }
    bool IsAlive() const { return _liveness->alive; }

    // Removes the object (a game object with its children, or one component) at the end of the frame
    // in which `delay` seconds of game time have passed.
    static void Destroy(Object* object, float delay = 0.0f);
    // The same for a game object, for code that names it without including its definition.
    static void Destroy(GameObject* object, float delay = 0.0f);
    static void DontDestroyOnLoad(GameObject* object);
    static GameObject* Instantiate(const ObjectTemplate& recipe, const Vector3& position, const Quaternion& rotation);
    static GameObject* Instantiate(const ObjectTemplate& recipe);

    template <class T> static T* FindObjectOfType();
    template <class T> static std::vector<T*> FindObjectsOfType();
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    static GameObject* Find(std::string_view name);

protected:
    void MarkDestroyed() { _liveness->alive = false; }

private:
    friend class World;
    uint64_t _serial;
    std::shared_ptr<Liveness> _liveness;
};

} // namespace Engine
