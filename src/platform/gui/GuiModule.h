#pragma once
// The immediate-mode GUI pass. BeginGUI opens a frame's list of draw commands, the GUI facade's calls
// made from OnGUI append to it, and EndGUI freezes it: `commands()` is the last finished frame, which
// tests read and the renderer draws. Before each component's OnGUI the GUI state (colour, matrix,
// skin) goes back to its defaults, so what one component sets never leaks into another's drawing.

#include "platform/math/Color.h"
#include "platform/runtime/EngineModule.h"
#include "platform/gui/GUISkin.h"
#include "platform/gui/GuiDrawCommand.h"
#include "platform/math/Matrix4x4.h"

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

class GuiModule : public EngineModule {
public:
    GuiModule() = default;
    ~GuiModule() override;

    // The last frame's commands, in the order they were made.
    const std::vector<GuiDrawCommand>& commands() const { return _frame; }
    // The commands of the pass under way (empty outside a pass).
    const std::vector<GuiDrawCommand>& pending() const { return _building; }
    uint64_t framesRecorded() const { return _framesRecorded; }
    bool inPass() const { return _inPass; }

    // The module whose pass is under way, or nullptr outside every GUI pass.
    static GuiModule* Active();

    // GUI state, as the GUI facade reads and sets it.
    Color color = Color::white;
    Matrix4x4 matrix;
    GUISkin& skin() { return _skin ? *_skin : defaultSkin; }
    void SetSkin(GUISkin* skin) { _skin = skin; }
    GUISkin defaultSkin;

    void Record(GuiDrawCommand command);

    // Something drawn over every component's GUI (a full-screen advert), at the end of each pass with
    // the GUI facade valid and its state reset. One per owner; RemoveOverlay before the owner goes.
    void AddOverlay(const void* owner, std::function<void()> draw);
    void RemoveOverlay(const void* owner);
    // Draws the overlays of this pass, once: EndGUI does it, and so does a renderer that reads the
    // pass's commands before EndGUI.
    void DrawOverlays();

    void BeginGUI() override;
    bool WantsComponentGUIHook() const override { return true; }
    void BeforeComponentGUI(Component& component) override;
    void EndGUI() override;

    // The world's GUI module, added when the world has none.
    static GuiModule& Of(World& world);

private:
    void ResetState();
    std::vector<std::pair<const void*, std::function<void()>>> _overlays;
    bool _overlaysDrawn = false;

    std::vector<GuiDrawCommand> _frame;
    std::vector<GuiDrawCommand> _building;
    GUISkin* _skin = nullptr;
    uint64_t _framesRecorded = 0;
    bool _inPass = false;
};

} // namespace Engine
