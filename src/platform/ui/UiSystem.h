#pragma once
// The event system of the screen-space UI. The input layer reports pointers here (PointerDown,
// PointerMove, PointerUp, in screen pixels from the bottom-left); each call hit-tests the UI and
// delivers the events at once.
//
// Hit testing: the topmost graphic under the point wins. Root canvases are tried from the highest
// sorting order down (the later-made first among equals); inside a canvas later siblings are on top
// of earlier ones and children on top of their parents. Only graphics with raycastTarget set, enabled
// and on active objects, under an enabled canvas, take hits.
//
// Delivery: an event goes to the nearest object, from the hit graphic's object up through its
// parents, that has an enabled component implementing the event's interface, and there to every such
// component. A click needs the pointer to go down and up over the same click handler. A drag begins
// once the pointer has moved `dragThreshold` pixels from where it went down (OnBeginDrag, then OnDrag
// for that and every later move) and ends when it goes up (OnEndDrag).
//
// The layout pass (anchored elements following their parents' rectangles) runs at the start of a
// frame, before rendering and before each pointer event, when something it depends on changed
// since the last pass: a RectTransform's anchors, pivot or size, an element appearing, shown,
// hidden or moved to another parent (see LayoutValue), a canvas enabled or disabled, or a root
// canvas's scale or size (the screen, its scaler settings, the HUD scale). Otherwise a frame only
// checks that each root canvas still covers the screen.

#include "platform/runtime/EngineModule.h"
#include "platform/ui/PointerEvents.h"
#include "platform/runtime/Ref.h"
#include "platform/math/Vector2.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace Engine {

class Canvas;
class GameObject;
class Graphic;
class World;

class UiSystem : public EngineModule {
public:
    float dragThreshold = 10.0f;   // pixels

    void PointerDown(int pointerId, Vector2 position) { DeliverPointer({UiPointerEvent::Kind::Down, pointerId, position}); }
    void PointerMove(int pointerId, Vector2 position) { DeliverPointer({UiPointerEvent::Kind::Move, pointerId, position}); }
    void PointerUp(int pointerId, Vector2 position) { DeliverPointer({UiPointerEvent::Kind::Up, pointerId, position}); }
    // Every pointer the UI is given goes through here; a replay hands back the ones it recorded
    // (`live` false), while the device's own are kept out (`liveBlocked`).
    void DeliverPointer(const UiPointerEvent& event, bool live = true);
    // Hears every pointer the UI is given, as it comes (what a recorder keeps).
    std::function<void(const UiPointerEvent&)> onPointer;
    bool liveBlocked = false;
    // A down, then an up at the same place.
    void Click(Vector2 position, int pointerId = 0);
    bool IsPointerDown(int pointerId) const { return _pointers.count(pointerId) != 0; }
    // While a full-screen panel drawn over everything (an advert) is up, it takes every new pointer:
    // nothing of the UI or the on-screen controls under it reacts.
    void SetPointersBlocked(bool blocked) { _pointersBlocked = blocked; }
    bool pointersBlocked() const { return _pointersBlocked; }

    // Graphics under the point, topmost first (raycast targets only).
    std::vector<Graphic*> RaycastAll(Vector2 position);
    // The object of the topmost graphic under the point, or nullptr.
    GameObject* Raycast(Vector2 position);
    // The objects a pointer at that point would reach: the one that would take its press, its click
    // and its drag (the nearest handler up from the topmost graphic), or nullptr.
    GameObject* PressTargetAt(Vector2 position);
    GameObject* ClickTargetAt(Vector2 position);
    GameObject* DragTargetAt(Vector2 position);
    // Root canvases in drawing order (bottom first).
    std::vector<Canvas*> Canvases() const;
    // Enabled graphics on active objects in drawing order (bottom first), for a renderer.
    std::vector<Graphic*> DrawOrder() const;

    void RefreshLayout();
    // Layout passes run so far, and elements they synced: what an unchanged frame does not add to.
    uint64_t layoutPasses() const { return _layoutPasses; }
    uint64_t elementsLaidOut() const { return _elementsLaidOut; }

    void OnAttach(World& world) override { _world = &world; }
    void PollInput() override { RefreshLayout(); }
    void Render() override { RefreshLayout(); }
    void OnSceneUnloaded() override { _pointers.clear(); }

    // The world's UI system, added when the world has none.
    static UiSystem& Of(World& world);

private:
    void DoPointerDown(int pointerId, Vector2 position);
    void DoPointerMove(int pointerId, Vector2 position);
    void DoPointerUp(int pointerId, Vector2 position);
    struct Pointer {
        Ref<GameObject> press;   // got OnPointerDown
        Ref<GameObject> click;   // would get the click
        Ref<GameObject> drag;    // would get the drag
        Vector2 pressPosition;
        Vector2 position;
        bool dragging = false;
        bool eligibleForClick = true;
    };

    PointerEventData MakeEvent(int id, const Pointer& p, Vector2 delta) const;
    std::vector<Graphic*> Hits(Vector2 position, bool firstOnly) const;
    void SyncTree(GameObject& g);
    // The root canvases' candidates, found again after any layout change (which a canvas coming,
    // going or moving under another is).
    const std::vector<Ref<Canvas>>& KnownCanvases() const;

    World* _world = nullptr;
    mutable std::vector<Ref<Canvas>> _canvases;
    mutable uint64_t _canvasesFor = UINT64_MAX;   // LayoutChanges::count() they were found at
    uint64_t _laidOutFor = UINT64_MAX;
    uint64_t _layoutPasses = 0;
    uint64_t _elementsLaidOut = 0;
    std::map<int, Pointer> _pointers;
    bool _pointersBlocked = false;
};

} // namespace Engine
