#pragma once
// The runtime: owns every object, runs the frame (fixed steps, updates, timed sequences, GUI pass,
// end-of-frame destruction and scene loads), keeps the find indexes and the engine modules.
// One world is current at a time; the static facades (Time, Random, Application, SceneManager,
// Object::Find...) talk to it.

#include "platform/runtime/Application.h"
#include "platform/runtime/EngineModule.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/math/Random.h"
#include "platform/runtime/SequenceScheduler.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class Transform;
// Defined in Component.h, which every component's header brings along.
template <class T> bool IsComponentOf(const Component* c);
template <class T> T* ComponentAs(Component* c);

struct WorldOptions {
    uint64_t seed = 1;
    std::unique_ptr<PreferenceStore> preferences;   // in-memory when not given
};

class World {
public:
    using SceneBuilder = std::function<void(World&)>;
    // Work a scene can start before it is built: art made from code alone, on worker threads, that
    // touches no world. It must return at once; the builder then takes what was made.
    using SceneWarmUp = std::function<void()>;

    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    void MakeCurrent();

    // --- objects --------------------------------------------------------------------------
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    GameObject* Instantiate(const ObjectTemplate& recipe, const Vector3& position, const Quaternion& rotation);
    void Destroy(Object* object, float delay = 0.0f);
    void DontDestroyOnLoad(GameObject* object);
    size_t objectCount() const { return _objects.size(); }

    // While a build scope is open, new components wait to wake until the outermost scope closes,
    // so the code building a tree sets every value before any Awake runs.
    class BuildScope {
    public:
        explicit BuildScope(World& world) : _world(world) { ++_world._buildDepth; }
        ~BuildScope() { _world.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    private:
        World& _world;
    };

    // --- the frame ------------------------------------------------------------------------
    void Frame(double realDeltaSeconds);
    void NotifyApplicationPause(bool paused);

    // --- time -----------------------------------------------------------------------------
    double time() const { return _inFixedStep ? fixedTime() : _time; }
    double deltaTime() const { return _inFixedStep ? fixedDeltaTime() : _deltaTime; }
    double fixedTime() const { return static_cast<double>(_fixedSteps) * _fixedDeltaTime; }
    double fixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(double seconds) { _fixedDeltaTime = seconds; }
    double timeScale() const { return _timeScale; }
    void SetTimeScale(double scale) { _timeScale = scale < 0.0 ? 0.0 : scale; }
    double unscaledTime() const { return _clock.unscaledTime; }
    double unscaledDeltaTime() const { return _unscaledDeltaTime; }
    uint64_t frameCount() const { return _clock.frame; }
    bool inFixedStep() const { return _inFixedStep; }
    // A frame longer than this (a hitch, a debugger stop) counts as this long.
    double maximumDeltaTime = 1.0 / 3.0;

    // Everything of the clock a frame reads: a replay puts it back as it was when its recording
    // began, so the fixed steps fall on the same frames and every reading of the time repeats.
    struct ClockState {
        double time = 0.0;
        double unscaledTime = 0.0;
        int64_t fixedSteps = 0;
        uint64_t frame = 0;
        double timeScale = 1.0;
        double deltaTime = 0.0;
        double unscaledDeltaTime = 0.0;
    };
    ClockState clockState() const;
    void RestoreClock(const ClockState& state);
    // When set, decides each frame's real length from the one the runner asks for: a replay gives
    // the lengths of the frames it recorded.
    std::function<double(double asked)> frameLength;

    // --- scenes ---------------------------------------------------------------------------
    void RegisterScene(std::string name, SceneBuilder builder);
    void RegisterSceneWarmUp(std::string name, SceneWarmUp warmUp);
    // Starts the scene's warm-up, if it has one (a runner does so for its first scene before the
    // window opens, so the two overlap).
    void WarmUpScene(std::string_view name) const;
    bool HasScene(std::string_view name) const;
    // Every registered scene, by name in alphabetical order.
    std::vector<std::string> SceneNames() const;
    // Takes effect at the end of the frame; false (and a log line) for an unknown scene.
    bool LoadScene(std::string_view name);
    // Loads at once (used to enter the first scene before the first frame).
    bool LoadSceneNow(std::string_view name);
    const std::string& activeScene() const { return _activeScene; }

    // --- finding --------------------------------------------------------------------------
    template <class T> T* FindObjectOfType() const;
    template <class T> std::vector<T*> FindObjectsOfType() const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view name) const;   // an active object by name (a scan; use sparingly)
    // Every object without a parent, active or not, in creation order (a scan; for tools).
    std::vector<GameObject*> RootObjects() const;

    // --- services -------------------------------------------------------------------------
    RandomGenerator& random() { return _random; }
    PreferenceStore& preferences() { return *_preferences; }
    // Puts `store` in the place of the world's preference store (PlayerPrefs reads it from now on)
    // and hands the old one back: a replay plays on a copy of the save it recorded.
    std::unique_ptr<PreferenceStore> ReplacePreferences(std::unique_ptr<PreferenceStore> store);
    ApplicationServices& application() { return _application; }
    const ApplicationServices& application() const { return _application; }
    SequenceScheduler& sequences() { return _sequences; }

    template <class T>
    T* AddModule(std::unique_ptr<T> module) {
        T* raw = module.get();
        if (raw->WantsComponentGUIHook()) _guiHookModules.push_back(raw);
        _modules.push_back(std::move(module));
        raw->OnAttach(*this);
        return raw;
    }
    template <class T>
    T* GetModule() const {
        for (const auto& m : _modules)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }

    // Runs one callback of `component` (an engine module's notification, e.g. a contact) under the same
    // failure guard as the lifecycle hooks: a failure is logged and reported, never propagated.
    void InvokeGuarded(Component& component, const char* hook, const std::function<void()>& call);

    // Called with every failure that escapes a component callback (after it has been logged).
    std::function<void(std::string_view where, std::string_view what)> onUncaughtFailure;

private:
    friend class GameObject;
    friend class Component;

    struct PendingDestroy {
        double due;
        uint64_t order;
        Ref<Object> object;
        bool operator>(const PendingDestroy& o) const { return due != o.due ? due > o.due : order > o.order; }
    };

    // Hooks from GameObject and Component.
    void Attach(GameObject& object, Component* component);
    void RefreshActive(GameObject& object);
    void OnTagChanged(GameObject& object, const std::string& oldTag);
    void OnComponentEnabledChanged(Component& component);

    void EndBuild();
    void Wake(Component& component);
    void RunPendingStarts();
    // Calls `call` on every live component whose class has the hook `idleBit` stands for.
    template <class F> void ForEachLive(uint8_t idleBit, F&& call);
    template <class F> void ForEachModule(F&& call);
    template <class F> void Guard(Component& component, const char* hook, F&& call);
    void ReportFailure(Component& component, const char* hook, std::string_view what);

    void EndOfFrame();
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void UnloadScene();
    void CompactBehaviours();
    static bool WorthCompacting(size_t nulls, size_t size);
    void Unlist(Component& component);
    void RefreshLive(Component& component);

    static void InsertBySerial(std::vector<GameObject*>& list, GameObject* object);
    static void EraseBySerial(std::vector<GameObject*>& list, const GameObject* object);
    const std::vector<Component*>* TypeBucket(std::type_index type) const;
    // What the Find family returns: a component alive on an active object.
    static bool Findable(const Component* component);
    std::vector<Component*> CollectOfType(bool (*isA)(const Component*)) const;

    SequenceScheduler::Clock _clock;
    SequenceScheduler _sequences{_clock};
    RandomGenerator _random;
    std::unique_ptr<PreferenceStore> _preferences;
    ApplicationServices _application;
    std::vector<std::unique_ptr<EngineModule>> _modules;
    std::vector<EngineModule*> _guiHookModules;

    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> _objects;
    // Every component in creation order, with whether it takes part in the update passes right now
    // (started, enabled, active, not being destroyed), so a pass reads one contiguous array and
    // touches only the components it calls. Null slots are compacted at the end of a frame once they
    // are a quarter of the list.
    struct Slot {
        Component* component;
        bool live;
        uint8_t idleHooks = 0;   // the component's _idleHooks as of its last call, kept here so a
                                 // pass skips it without reading the component
    };
    std::vector<Slot> _behaviours;
    size_t _nullBehaviours = 0;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<Component>> _startsWaiting;   // not yet started, inactive or disabled
    bool _startsWaitingMayGo = false;
    std::vector<Ref<Component>> _deferredWake;
    std::unordered_map<std::string, std::vector<GameObject*>> _byTag;   // each list in creation order
    struct TypeBucketList {
        std::vector<Component*> entries;   // creation order; null where destroyed until compacted
        size_t nulls = 0;
        uint32_t classNumber = 0;
    };
    std::unordered_map<std::type_index, TypeBucketList> _byType;
    std::vector<const TypeBucketList*> _bucketsInOrder;   // as the types first appeared
    // For each base type asked for (by its test), the buckets of its concrete types, so a look-up
    // by base type visits those only; `decided` counts the buckets of _bucketsInOrder tested so far,
    // `undecided` those that were empty when tested.
    struct BaseTypeBuckets {
        std::vector<const TypeBucketList*> matching;
        std::vector<const TypeBucketList*> undecided;
        size_t decided = 0;
    };
    mutable std::unordered_map<bool (*)(const Component*), BaseTypeBuckets> _bucketsOfBase;
    bool _typeBucketsDirty = false;
    std::priority_queue<PendingDestroy, std::vector<PendingDestroy>, std::greater<>> _destroyQueue;
    uint64_t _destroyOrder = 0;
    int _buildDepth = 0;

    std::map<std::string, SceneBuilder, std::less<>> _scenes;
    std::map<std::string, SceneWarmUp, std::less<>> _sceneWarmUps;
    std::string _activeScene;
    std::string _pendingScene;

    double _time = 0.0;
    double _deltaTime = 0.0;
    double _unscaledDeltaTime = 0.0;
    double _timeScale = 1.0;
    double _fixedDeltaTime = 0.02;
    int64_t _fixedSteps = 0;
    bool _inFixedStep = false;
};

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
    std::vector<T*> found;
    for (Component* c : CollectOfType(&IsComponentOf<T>)) found.push_back(ComponentAs<T>(c));
    return found;
}

template <class T>
T* World::FindObjectOfType() const {
    if (const auto* bucket = TypeBucket(typeid(T))) {   // the common case: the exact type
        for (Component* c : *bucket)
            if (c && Findable(c)) return static_cast<T*>(c);
    }
    auto all = FindObjectsOfType<T>();
    return all.empty() ? nullptr : all.front();
}

// Object's static helpers, forwarded to the current world.
template <class T> T* Object::FindObjectOfType() {
    World* w = World::Current();
    return w ? w->FindObjectOfType<T>() : nullptr;
}
template <class T> std::vector<T*> Object::FindObjectsOfType() {
    World* w = World::Current();
    return w ? w->FindObjectsOfType<T>() : std::vector<T*>{};
}

// Gameplay code reads time through this facade.
struct Time {
    static float time() { return static_cast<float>(World::Current()->time()); }
    static float deltaTime() { return static_cast<float>(World::Current()->deltaTime()); }
    static float fixedDeltaTime() { return static_cast<float>(World::Current()->fixedDeltaTime()); }
    static float timeScale() { return static_cast<float>(World::Current()->timeScale()); }
    static void SetTimeScale(float scale) { World::Current()->SetTimeScale(scale); }
    static float unscaledTime() { return static_cast<float>(World::Current()->unscaledTime()); }
    static float unscaledDeltaTime() { return static_cast<float>(World::Current()->unscaledDeltaTime()); }
    static uint64_t frameCount() { return World::Current()->frameCount(); }
    // Whether game time is past `moment`, a time kept in a float: later by more than the rounding
    // such a float carries, so that a wait of exactly N frames is not taken for a longer one.
    static bool IsPast(float moment);
};

struct SceneManager {
    static bool LoadScene(std::string_view name) { return World::Current()->LoadScene(name); }
    static const std::string& GetActiveScene() { return World::Current()->activeScene(); }
};

} // namespace Engine
