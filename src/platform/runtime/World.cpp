/*
 * Owns the game objects and drives their components through waking, starting, the per-frame hooks
 * and destruction. Attach lists a component by slot and by concrete type; Frame then advances the
 * clock, runs the fixed steps, Update, due sequences, LateUpdate, rendering and GUI in that order.
 * Destroy and LoadScene only queue their work, which EndOfFrame carries out when no pass over the
 * components is running. Cached live flags decide who gets the frame hooks, so a change to
 * started, enabled, destroying or active state has to be followed by RefreshLive.
 */
#include "platform/runtime/World.h"

#include "platform/runtime/GameObject.h"

#include "platform/runtime/Debug.h"
#include "platform/storage/PlayerPrefs.h"


#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace Engine {

namespace {
// The world that the static Random, PlayerPrefs and Time calls work on.
World* g_current = nullptr;

} // namespace

World::World(WorldOptions options)
    : _preferences(options.preferences ? std::move(options.preferences) : CreateMemoryPreferenceStore()) {
    _random.Seed(options.seed);
    MakeCurrent();
}

World::~World() {
    // Tear down everything, persistent objects included, with their OnDisable/OnDestroy. The scene
    // goes first, as it does at a scene change, so its components can still reach the persistent
    // services (the profile, the store) while they end.
    std::vector<GameObject*> roots;
    for (auto& [key, object] : _objects)
        if (!object->transform().parent()) roots.push_back(object.get());
    // The map is keyed by address, which says nothing about age; sorting by serial makes the
    // teardown order repeatable.
    std::sort(roots.begin(), roots.end(), [](auto* a, auto* b) {
        if (a->_persistent != b->_persistent) return !a->_persistent;
        return a->serial() < b->serial();
    });
    for (GameObject* root : roots) DestroyNow(*root);
    // Catches the sequences that no destroyed component owned, while the modules still exist.
    _sequences.StopEverything();
    _modules.clear();
    // If another world has become current since, its bindings are left as they are.
    if (g_current == this) {
        g_current = nullptr;
        Random::Bind(nullptr);
        PlayerPrefs::Bind(nullptr);
    }
}

World* World::Current() { return g_current; }

void World::MakeCurrent() {
    // Frame calls this each time, so with several worlds the static services follow the one being
    // stepped.
    g_current = this;
    Random::Bind(&_random);
    PlayerPrefs::Bind(_preferences.get());
}

// --- objects ------------------------------------------------------------------------------

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    _objects.emplace(raw, std::move(object));
    if (parent) {
        // Links directly instead of through SetParent: the new object keeps its default local
        // values, with no world pose to preserve. The active flag is taken from the parent, whose
        // whole chain it already reflects.
        raw->_transform._parent = parent;
        parent->_children.push_back(&raw->_transform);
        raw->_activeInHierarchy = parent->gameObject().activeInHierarchy();
    }
    return raw;
}

GameObject* World::Instantiate(const ObjectTemplate& recipe, const Vector3& position, const Quaternion& rotation) {
    GameObject* root = nullptr;
    {
        // Waking is held back until the scope closes, so Awake already sees the components the
        // recipe added and the final position and rotation.
        BuildScope scope(*this);
        root = CreateGameObject(recipe.name());
        recipe.Build(*root);
        root->transform().SetPositionAndRotation(position, rotation);
    }
    return root;
}

void World::Destroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    // Without a delay the request is due at the next end of frame whatever the clock says. With a
    // delay of 2 at time 10 it is due at 12.
    const double due = delay > 0.0f ? time() + delay : -INFINITY;
    // Holding a Ref lets EndOfFrame notice that the object has gone by another way in the
    // meantime.
    _destroyQueue.push({due, _destroyOrder++, Ref<Object>(object)});
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Scene unloading looks at the persistent flag of roots only, so on a child it would have no
    // effect.
    if (object->transform().parent()) {
        Debug::LogWarning(fmt::format("DontDestroyOnLoad only works for root objects ('{}')", object->name()));
        return;
    }
    object->_persistent = true;
}

void World::Attach(GameObject& object, Component* component) {
    component->_gameObject = &object;
    // Remembering its index in both lists lets Unlist clear a component's entries without
    // searching.
    component->_slot = static_cast<uint32_t>(_behaviours.size());
    _behaviours.push_back({component, false, 0});
    // Takes the dynamic type, so the component must be fully constructed by now.
    const std::type_index type(typeid(*component));
    auto [entry, added] = _byType.try_emplace(type);
    auto& bucket = entry->second;
    if (added) {
        bucket.classNumber = ComponentClasses::NumberOf(type);
        _bucketsInOrder.push_back(&bucket);   // map nodes stay put: the pointer lasts with the world
    }
    component->_classNumber = bucket.classNumber;
    component->_typeSlot = static_cast<uint32_t>(bucket.entries.size());
    bucket.entries.push_back(component);
    // A component on an inactive object is left asleep; RefreshActive wakes it when the object
    // first becomes active.
    if (!object.activeInHierarchy()) return;
    if (_buildDepth > 0)
        _deferredWake.emplace_back(component);
    else
        Wake(*component);
}

void World::EndBuild() {
    if (--_buildDepth > 0) return;
    // Wake in creation order; waking may build more (Instantiate in Awake), which wakes itself.
    std::vector<Ref<Component>> pending;
    // Swapped out because waking can append to the deferred list, which would invalidate a loop
    // over it. Each entry is then checked again: an earlier Awake may have destroyed, deactivated
    // or already woken it, and the same component can be listed twice.
    pending.swap(_deferredWake);
    for (auto& ref : pending)
        if (Component* c = ref.get(); c && !c->_awoken && !c->_destroying && c->gameObject().activeInHierarchy())
            Wake(*c);
}

void World::Wake(Component& component) {
    // Set before the call, so that an Awake which switches its own object off and on does not get
    // woken a second time.
    component._awoken = true;
    Guard(component, "Awake", [&] { component.Awake(); });
    if (component._enabled && !component._destroying && component.gameObject().activeInHierarchy())
        Guard(component, "OnEnable", [&] { component.OnEnable(); });
    // Queued even when disabled; RunPendingStarts sets such a component aside until it may start.
    _pendingStart.emplace_back(&component);
}

void World::RefreshActive(GameObject& object) {
    // First settle the flags of the whole subtree, then run the callbacks, so every callback
    // sees the final state.
    std::vector<GameObject*> changed;
    std::function<void(GameObject&)> settle = [&](GameObject& g) {
        const Transform* parent = g.transform().parent();
        const bool active = g._activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
        // The descendants' flags depend on this one, so when it does not change the walk stops
        // here. Switching a child on under an inactive parent therefore runs no callbacks.
        if (active == g._activeInHierarchy) return;
        g._activeInHierarchy = active;
        changed.push_back(&g);
        for (Transform* child : g.transform().children()) settle(child->gameObject());
    };
    settle(object);
    // All live flags are brought up to date before the first callback, which may query or change
    // other objects.
    for (GameObject* g : changed)
        for (auto& c : g->_components) RefreshLive(*c);
    for (GameObject* g : changed) {
        const bool nowActive = g->_activeInHierarchy;
        // By index, as a callback may add components to this very object.
        for (size_t i = 0; i < g->_components.size(); ++i) {
            Component& c = *g->_components[i];
            if (c._destroying) continue;
            if (nowActive) {
                if (_buildDepth > 0 && !c._awoken)
                    _deferredWake.emplace_back(&c);
                else if (!c._awoken)
                    Wake(c);
                else if (c._enabled) {
                    // Its Start may be among those set aside, so the next RunPendingStarts has to
                    // look at them again.
                    if (!c._started) _startsWaitingMayGo = true;
                    Guard(c, "OnEnable", [&] { c.OnEnable(); });
                }
            } else {
                if (c._awoken && c._enabled) Guard(c, "OnDisable", [&] { c.OnDisable(); });
                // Deactivating an object ends its components' sequences; merely disabling a
                // component, in OnComponentEnabledChanged, leaves them running.
                _sequences.StopAll(&c);
            }
        }
    }
}

void World::OnComponentEnabledChanged(Component& component) {
    RefreshLive(component);
    if (!component._awoken || component._destroying || !component.gameObject().activeInHierarchy()) return;
    if (component._enabled) {
        if (!component._started) _startsWaitingMayGo = true;
        Guard(component, "OnEnable", [&] { component.OnEnable(); });
    } else
        Guard(component, "OnDisable", [&] { component.OnDisable(); });
}

void World::OnTagChanged(GameObject& object, const std::string& oldTag) {
    // "Untagged" is not indexed, which spares a list that would hold most objects. The object
    // already carries its new tag here, so the old one has to be passed in.
    if (oldTag != "Untagged") {
        auto it = _byTag.find(oldTag);
        if (it != _byTag.end()) EraseBySerial(it->second, &object);
    }
    if (object._tag != "Untagged") InsertBySerial(_byTag[object._tag], &object);
}

void World::InsertBySerial(std::vector<GameObject*>& list, GameObject* object) {
    // The lists stay sorted by serial, so insertion and removal can use binary search and
    // FindWithTag meets the oldest object first.
    auto at = std::lower_bound(list.begin(), list.end(), object->serial(),
                               [](const GameObject* g, uint64_t serial) { return g->serial() < serial; });
    list.insert(at, object);
}

void World::EraseBySerial(std::vector<GameObject*>& list, const GameObject* object) {
    auto at = std::lower_bound(list.begin(), list.end(), object->serial(),
                               [](const GameObject* g, uint64_t serial) { return g->serial() < serial; });
    if (at != list.end() && *at == object) list.erase(at);
}

// --- the frame ----------------------------------------------------------------------------

template <class F>
void World::Guard(Component& component, const char* hook, F&& call) {
    // An exception ends only this one hook: it is reported, and the pass goes on with the next
    // component.
    try {
        call();
    } catch (const std::exception& e) {
        ReportFailure(component, hook, e.what());
    } catch (...) {
        ReportFailure(component, hook, "unknown exception");
    }
}

void World::InvokeGuarded(Component& component, const char* hook, const std::function<void()>& call) {
    Guard(component, hook, call);
}

void World::ReportFailure(Component& component, const char* hook, std::string_view what) {
    const std::string where = fmt::format("{}.{} on '{}'", component.typeName(), hook, component.gameObject().name());
    Debug::LogError(fmt::format("{} failed: {}", where, what));
    if (onUncaughtFailure) onUncaughtFailure(where, what);
}

template <class F>
void World::ForEachModule(F&& call) {
    // By index: a hook may add a module.
    for (size_t i = 0; i < _modules.size(); ++i) call(*_modules[i]);
}

template <class F>
void World::ForEachLive(uint8_t idleBit, F&& call) {
    // Components added during the pass wait for the next one.
    const size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        // Tested as the pass reaches each slot, so a component disabled or destroyed by an earlier
        // call is skipped. The idle bits mark hooks with nothing to do; the slot holds a copy so
        // that they can be tested without touching the component.
        if (!_behaviours[i].live || (_behaviours[i].idleHooks & idleBit)) continue;
        Component* c = _behaviours[i].component;
        call(*c);
        // The call may have grown the list, or destroyed the component and emptied its slot.
        if (i < _behaviours.size() && _behaviours[i].component == c) _behaviours[i].idleHooks = c->_idleHooks;
    }
}

void World::RunPendingStarts() {
    // Components woken and then deactivated or disabled before their Start wait apart, so a scene
    // with many objects kept inactive (the other levels' content) does not re-check them every pass;
    // they come back, ahead of the newer ones, once something of theirs is activated or enabled.
    if (_startsWaitingMayGo) {
        // Cleared first, so that an activation during the starts below raises it again for the
        // next call.
        _startsWaitingMayGo = false;
        _pendingStart.insert(_pendingStart.begin(), std::make_move_iterator(_startsWaiting.begin()),
                             std::make_move_iterator(_startsWaiting.end()));
        _startsWaiting.clear();
    }
    if (_pendingStart.empty()) return;
    // Start may create components that start in this same pass.
    for (size_t i = 0; i < _pendingStart.size(); ++i) {
        // Read afresh by index, as a Start may grow the list and move its storage.
        Component* c = _pendingStart[i].get();
        if (!c || c->_started || c->_destroying) continue;
        if (!c->isActiveAndEnabled()) {
            _startsWaiting.push_back(_pendingStart[i]);
            continue;
        }
        // Set before the call, so Start runs once even if it throws, and RefreshLive can let the
        // component into the passes that follow.
        c->_started = true;
        RefreshLive(*c);
        Guard(*c, "Start", [&] { c->Start(); });
    }
    _pendingStart.clear();
}

void World::Frame(double realDeltaSeconds) {
    MakeCurrent();
    if (frameLength) realDeltaSeconds = frameLength(realDeltaSeconds);
    // Caps a long stall: with a maximum of 0.1, a frame that took 3 seconds advances the world by
    // 0.1. The unscaled clock gets the capped value too.
    const double real = std::clamp(realDeltaSeconds, 0.0, maximumDeltaTime);
    // Raised before any hook runs, so a wait begun in this frame's Update is not yet due in this
    // frame's RunDue.
    ++_clock.frame;
    _unscaledDeltaTime = real;
    _clock.unscaledTime += real;
    Debug::SetStampTime(_time);
    ForEachModule([&](EngineModule& m) { m.PollInput(); });

    const double scaled = real * _timeScale;
    // Steps are counted and multiplied rather than summed, so no error builds up. With a step of
    // 0.02, one step done and a new time of 0.065, steps two (0.04) and three (0.06) run and the
    // fourth (0.08) waits. At a time scale of zero none run.
    const double newTime = _time + scaled;
    // Whole fixed steps owed by the scaled time.
    while (_timeScale > 0.0 && static_cast<double>(_fixedSteps + 1) * _fixedDeltaTime <= newTime + kClockTolerance) {
        ++_fixedSteps;
        _inFixedStep = true;
        // A wait started in this step counts from the time the step stands for.
        _clock.time = fixedTime();
        Debug::SetStampTime(fixedTime());
        RunPendingStarts();
        ForEachLive(Component::kIdleFixedUpdate, [&](Component& c) { Guard(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
        ForEachModule([&](EngineModule& m) { m.PhysicsStep(static_cast<float>(_fixedDeltaTime)); });
        _inFixedStep = false;
    }
    // Stored only after the fixed steps, which run while the frame's time is still the previous
    // one.
    _time = newTime;
    _deltaTime = scaled;
    _clock.time = _time;
    Debug::SetStampTime(_time);

    // Needed again after the fixed steps: there may have been none, or they may have woken
    // components, and Start has to come before the first Update.
    RunPendingStarts();
    ForEachLive(Component::kIdleUpdate, [&](Component& c) { Guard(c, "Update", [&] { c.Update(); }); });
    _sequences.RunDue();
    ForEachLive(Component::kIdleLateUpdate, [&](Component& c) { Guard(c, "LateUpdate", [&] { c.LateUpdate(); }); });
    ForEachModule([&](EngineModule& m) { m.Render(); });
    ForEachModule([&](EngineModule& m) { m.BeginGUI(); });
    // A component without OnGUI draws nothing, so the GUI state needs no reset for it either.
    ForEachLive(Component::kIdleOnGUI, [&](Component& c) {
        for (EngineModule* m : _guiHookModules) m->BeforeComponentGUI(c);
        Guard(c, "OnGUI", [&] { c.OnGUI(); });
    });
    ForEachModule([&](EngineModule& m) { m.EndGUI(); });
    // Destruction waits until after rendering and GUI, so an object destroyed during this frame is
    // still there for both.
    EndOfFrame();
    ForEachModule([&](EngineModule& m) { m.EndFrame(); });
}

std::unique_ptr<PreferenceStore> World::ReplacePreferences(std::unique_ptr<PreferenceStore> store) {
    // The swap hands the old store back to the caller. PlayerPrefs holds a plain pointer to it,
    // hence the rebinding when this world is current.
    std::swap(_preferences, store);
    if (Current() == this) PlayerPrefs::Bind(_preferences.get());
    return store;
}

World::ClockState World::clockState() const {
    return {_time, _clock.unscaledTime, _fixedSteps, _clock.frame, _timeScale, _deltaTime, _unscaledDeltaTime};
}

void World::RestoreClock(const ClockState& state) {
    _time = state.time;
    _clock.time = state.time;
    _clock.unscaledTime = state.unscaledTime;
    // The step count has to go with the time: at time 100 with a step of 0.02 and a count left at
    // 0, the next frame would owe about 5000 steps.
    _fixedSteps = state.fixedSteps;
    _clock.frame = state.frame;
    _timeScale = state.timeScale;
    _deltaTime = state.deltaTime;
    _unscaledDeltaTime = state.unscaledDeltaTime;
}

void World::NotifyApplicationPause(bool paused) {
    if (_application._paused == paused) return;
    _application._paused = paused;
    const size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _behaviours[i].component;
        // Goes to awake components even when disabled or not yet started, unlike the frame hooks.
        if (c && c->_awoken && !c->_destroying && c->_gameObject->_activeInHierarchy)
            Guard(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
}

void World::EndOfFrame() {
    // The queue is read again each turn, so an undelayed Destroy made from an OnDestroy is carried
    // out in this same loop.
    while (!_destroyQueue.empty() && _destroyQueue.top().due <= _time + kClockTolerance) {
        Ref<Object> ref = _destroyQueue.top().object;
        _destroyQueue.pop();
        Object* object = ref.get();
        if (!object) continue;
        if (auto* g = dynamic_cast<GameObject*>(object)) {
            if (!g->_destroying) DestroyNow(*g);
        } else if (auto* c = dynamic_cast<Component*>(object)) {
            if (!c->_destroying) DestroyNow(*c);
        }
    }
    if (!_pendingScene.empty()) {
        std::string scene;
        // Emptied before loading, so a LoadScene call made while the new scene is built is kept
        // for the next end of frame.
        scene.swap(_pendingScene);
        LoadSceneNow(scene);
    }
    CompactBehaviours();
}

void World::DestroyNow(Component& component) {
    // Marked before any callback, so searches made from OnDisable or OnDestroy no longer return
    // it.
    component._destroying = true;
    RefreshLive(component);
    if (component._awoken && component._enabled && component.gameObject().activeInHierarchy())
        Guard(component, "OnDisable", [&] { component.OnDisable(); });
    if (component._awoken) Guard(component, "OnDestroy", [&] { component.OnDestroy(); });
    // After the callbacks, so that a sequence started in one of them is stopped as well.
    _sequences.StopAll(&component);
    component.MarkDestroyed();
    // Has to come before the removal below, as it reads the component's type and slots; the
    // reference must not be used after that.
    Unlist(component);
    auto& list = component.gameObject()._components;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; }),
               list.end());
}

void World::DestroyNow(GameObject& root) {
    std::vector<GameObject*> tree;
    std::function<void(GameObject&)> collect = [&](GameObject& g) {
        tree.push_back(&g);
        for (Transform* child : g.transform().children()) collect(child->gameObject());
    };
    collect(root);
    // The whole tree is flagged first, then gets every OnDisable, then every OnDestroy, and is
    // freed last. A callback can thus still reach any other object of the tree in memory. Parents
    // come before their children throughout.
    for (GameObject* g : tree) {
        g->_destroying = true;
        for (auto& c : g->_components) {
            c->_destroying = true;
            RefreshLive(*c);
        }
    }
    for (GameObject* g : tree)
        for (auto& c : g->_components)
            if (c->_awoken && c->_enabled && g->_activeInHierarchy) Guard(*c, "OnDisable", [&] { c->OnDisable(); });
    for (GameObject* g : tree)
        for (auto& c : g->_components) {
            if (c->_awoken) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
            _sequences.StopAll(c.get());
        }
    // Only the top is detached: the links inside the tree go with the objects themselves.
    if (Transform* parent = root.transform().parent()) parent->DetachChild(&root.transform());
    root._transform._parent = nullptr;
    for (GameObject* g : tree) {
        if (g->_tag != "Untagged")
            if (auto it = _byTag.find(g->_tag); it != _byTag.end()) EraseBySerial(it->second, g);
        for (auto& c : g->_components) {
            c->MarkDestroyed();
            Unlist(*c);
        }
        g->MarkDestroyed();
    }
    // Children are owned by the world, not by their parents: free them all.
    for (GameObject* g : tree) _objects.erase(g);
}

void World::Unlist(Component& component) {
    // Both lists are cleared in place and compacted at the end of the frame, so tearing down a
    // thousand objects of one type stays linear.
    auto& bucket = _byType[std::type_index(typeid(component))];
    // Nulled rather than erased, so the indices stored in the other components, and any pass under
    // way, stay valid.
    bucket.entries[component._typeSlot] = nullptr;
    ++bucket.nulls;
    _typeBucketsDirty = true;
    _behaviours[component._slot] = {nullptr, false, 0};
    ++_nullBehaviours;
}

void World::RefreshLive(Component& c) {
    // Caches the four conditions in one flag, so a pass need not visit the component to know
    // whether to call it.
    _behaviours[c._slot].live =
        c._started && c._enabled && !c._destroying && c._gameObject->_activeInHierarchy;
}

// Compacting a list is a pass over all of it, so a list waits until a quarter of it is empty slots:
// in a big fight, where shots and jets go every frame, the passes then cost in proportion to what
// was destroyed rather than to everything alive. Passes and look-ups skip the empty slots.
bool World::WorthCompacting(size_t nulls, size_t size) { return nulls > 0 && nulls * 4 >= size; }

void World::CompactBehaviours() {
    if (_typeBucketsDirty) {
        _typeBucketsDirty = false;
        for (auto& [type, bucket] : _byType) {
            // With 100 entries, 24 empty slots are left and 25 are packed. A bucket left for later
            // keeps the dirty flag up, so the next frame looks again.
            if (!WorthCompacting(bucket.nulls, bucket.entries.size())) {
                if (bucket.nulls > 0) _typeBucketsDirty = true;
                continue;
            }
            size_t next = 0;
            for (Component* c : bucket.entries)
                if (c) {
                    // Each survivor is told its new index, without which Unlist would clear
                    // another component's slot. Packing in place is possible because the write
                    // position never passes the read position, and it keeps the order of
                    // attachment.
                    c->_typeSlot = static_cast<uint32_t>(next);
                    bucket.entries[next++] = c;
                }
            bucket.entries.resize(next);
            bucket.nulls = 0;
        }
    }
    if (!WorthCompacting(_nullBehaviours, _behaviours.size())) return;
    size_t next = 0;
    for (const Slot& slot : _behaviours) {
        if (!slot.component) continue;
        slot.component->_slot = static_cast<uint32_t>(next);
        _behaviours[next++] = slot;
    }
    _behaviours.resize(next);
    _nullBehaviours = 0;
}

// --- scenes -------------------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) { _scenes[std::move(name)] = std::move(builder); }

void World::RegisterSceneWarmUp(std::string name, SceneWarmUp warmUp) { _sceneWarmUps[std::move(name)] = std::move(warmUp); }

void World::WarmUpScene(std::string_view name) const {
    if (auto it = _sceneWarmUps.find(name); it != _sceneWarmUps.end() && it->second) it->second();
}

bool World::HasScene(std::string_view name) const { return _scenes.find(name) != _scenes.end(); }

std::vector<std::string> World::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : _scenes) names.push_back(name);
    return names;
}

bool World::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Debug::LogError(fmt::format("Scene '{}' couldn't be loaded: it is not registered", name));
        return false;
    }
    // Only noted here and carried out by EndOfFrame; a later call in the same frame replaces the
    // name. True means that the scene is registered, not that it has loaded.
    _pendingScene = std::string(name);
    return true;
}

void World::UnloadScene() {
    std::vector<GameObject*> roots;
    // Children of a persistent root are not roots themselves, so they survive with it.
    for (auto& [key, object] : _objects)
        if (!object->transform().parent() && !object->_persistent) roots.push_back(object.get());
    std::sort(roots.begin(), roots.end(), [](auto* a, auto* b) { return a->serial() < b->serial(); });
    for (GameObject* root : roots)
        if (root->IsAlive()) DestroyNow(*root);
    // Components set aside before their Start may just have gone; their dead references would
    // otherwise pile up until the next activation.
    std::erase_if(_startsWaiting, [](const Ref<Component>& c) { return !c.get(); });
    ForEachModule([&](EngineModule& m) { m.OnSceneUnloaded(); });
}

bool World::LoadSceneNow(std::string_view name) {
    auto it = _scenes.find(name);
    if (it == _scenes.end()) {
        Debug::LogError(fmt::format("Scene '{}' couldn't be loaded: it is not registered", name));
        return false;
    }
    // The old scene goes before the active name changes, so its OnDestroy hooks still see their
    // own scene as active.
    UnloadScene();
    CompactBehaviours();
    // The busy indicator a screen showed while it waited for its scene change goes with the old scene,
    // as a phone's platform hides it once the next level has loaded.
    _application.StopActivityIndicator();
    _activeScene = it->first;
    Debug::Log(fmt::format("Scene '{}' loaded", _activeScene));
    SceneBuilder builder = it->second;   // a copy: the builder may register scenes
    {
        // Nothing wakes until the builder is done, so an Awake can find objects that were created
        // after its own. The scope closes before the modules hear of the new scene.
        BuildScope scope(*this);
        builder(*this);
    }
    ForEachModule([&](EngineModule& m) { m.OnSceneLoaded(); });
    return true;
}

// --- finding ------------------------------------------------------------------------------

bool World::Findable(const Component* component) {
    return !component->_destroying && component->gameObject().activeInHierarchy();
}

const std::vector<Component*>* World::TypeBucket(std::type_index type) const {
    auto it = _byType.find(type);
    // Holds this exact type only, not derived ones, and may contain null slots that the caller has
    // to skip.
    return it == _byType.end() ? nullptr : &it->second.entries;
}

std::vector<Component*> World::CollectOfType(bool (*isA)(const Component*)) const {
    // Remembers, for each isA test, which type buckets pass it, so a later search tests only
    // buckets that are new or were still undecided.
    BaseTypeBuckets& base = _bucketsOfBase[isA];
    // A bucket's components all have its one concrete type, so one of them answers for the bucket.
    const auto decide = [&](const TypeBucketList* bucket) {
        for (const Component* c : bucket->entries)
            if (c) {
                if (isA(c)) base.matching.push_back(bucket);
                return true;
            }
        // With every slot empty there is no component to ask, so the bucket is kept as undecided
        // and tried again in later searches.
        return false;
    };
    if (!base.undecided.empty())
        std::erase_if(base.undecided, [&](const TypeBucketList* bucket) { return decide(bucket); });
    for (; base.decided < _bucketsInOrder.size(); ++base.decided)
        if (!decide(_bucketsInOrder[base.decided])) base.undecided.push_back(_bucketsInOrder[base.decided]);

    std::vector<Component*> found;
    for (const TypeBucketList* bucket : base.matching)
        for (Component* c : bucket->entries)
            if (c && !c->_destroying && c->gameObject().activeInHierarchy()) found.push_back(c);
    // One bucket alone is already in order of attachment; several have to be merged by serial.
    if (base.matching.size() > 1)
        std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->serial() < b->serial(); });
    return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    auto it = _byTag.find(std::string(tag));
    if (it == _byTag.end()) return found;
    for (GameObject* g : it->second)
        if (g->activeInHierarchy() && !g->_destroying) found.push_back(g);
    return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    auto it = _byTag.find(std::string(tag));
    if (it == _byTag.end()) return nullptr;
    // The list is sorted by serial, so the first hit is the oldest active object with the tag.
    for (GameObject* g : it->second)
        if (g->activeInHierarchy() && !g->_destroying) return g;
    return nullptr;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& [key, object] : _objects)
        if (!object->transform().parent() && !object->_destroying) roots.push_back(object.get());
    std::sort(roots.begin(), roots.end(), [](auto* a, auto* b) { return a->serial() < b->serial(); });
    return roots;
}

GameObject* World::Find(std::string_view name) const {
    // Looks through all objects, as names are not indexed. Among several of one name the lowest
    // serial wins, so the result does not depend on the map's order.
    GameObject* best = nullptr;
    for (const auto& [key, object] : _objects)
        if (object->name() == name && object->activeInHierarchy() && !object->_destroying &&
            (!best || object->serial() < best->serial()))
            best = object.get();
    return best;
}

bool Time::IsPast(float moment) {
    // A float of this size is off by up to half its last digit, and a sum of two such by more.
    const double rounding = 4.0 * std::numeric_limits<float>::epsilon() * std::fabs(static_cast<double>(moment));
    // For a moment of 1000 the margin is about 0.00048, so it is past once the time exceeds
    // roughly 1000.0005. Near zero that margin vanishes and kClockTolerance takes over.
    return World::Current()->time() > static_cast<double>(moment) + std::max(kClockTolerance, rounding);
}

} // namespace Engine
