#pragma once
// A subsystem plugged into the world's frame: input, physics, rendering, GUI, audio.
// The world calls the hooks of its modules, in the order they were added, at fixed points of the frame.

namespace Engine {

class Component;
class World;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void OnAttach(World& /*world*/) {}
    virtual void PollInput() {}                       // first thing in a frame
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}   // after FixedUpdate, in each fixed step
    virtual void Render() {}                          // after LateUpdate (desktop only draws)
    virtual void BeginGUI() {}                        // around the OnGUI pass
    // Just before each component's OnGUI; called only on modules that ask for it, since it runs
    // once per component per frame.
    virtual bool WantsComponentGUIHook() const { return false; }
    virtual void BeforeComponentGUI(Component& /*component*/) {}
    virtual void EndGUI() {}
    virtual void EndFrame() {}                        // after destructions and scene loads
    virtual void OnSceneUnloaded() {}                 // the old scene's objects are gone
    virtual void OnSceneLoaded() {}                   // the new scene is built and awake, before its first frame
};

} // namespace Engine
