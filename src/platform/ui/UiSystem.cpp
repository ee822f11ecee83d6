/*
 * Lays out the canvases, finds the graphics under a point and turns pointer down, move and up into
 * handler calls. Layout is brought up to date before each raycast, and the tree pass is skipped
 * while the global change count is the one last laid out. A pointer's press, click and drag
 * targets are picked when it goes down and kept in _pointers until it goes up. Handlers may change
 * objects or pointers, so targets are held as handles and the map is searched again after calls.
 */
#include "platform/ui/UiSystem.h"

#include "platform/ui/Canvas.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/Screen.h"
#include "platform/runtime/World.h"

#include <algorithm>

namespace Engine {

namespace {

// The nearest object from `from` up through its parents with an enabled component implementing I.
template <class I>
GameObject* FindHandler(GameObject* from) {
    // The search includes `from` itself, so a press on a label inside a button reaches the button.
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject().components())
            if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return &t->gameObject();
    }
    return nullptr;
}

// Calls `call` on every enabled component of `target` implementing I. Handlers may add, remove or
// destroy components meanwhile, so the list is copied as weak handles first.
template <class I, class F>
void Execute(GameObject* target, F&& call) {
    if (!target) return;
    std::vector<Ref<Component>> list;
    for (const auto& c : target->components())
        if (dynamic_cast<I*>(c.get())) list.emplace_back(c.get());
    for (const auto& ref : list) {
        Component* c = ref.get();
        // Checked again just before the call, because an earlier handler may have destroyed or
        // disabled this component.
        if (c && c->isActiveAndEnabled()) call(*dynamic_cast<I*>(c));
    }
}

// Parents come before their children and siblings follow child order, so a later entry lies over
// an earlier one. An inactive object cuts off its whole subtree.
void CollectGraphics(GameObject& g, bool raycastOnly, std::vector<Graphic*>& out) {
    if (!g.activeInHierarchy()) return;
    for (const auto& c : g.components())
        if (auto* graphic = dynamic_cast<Graphic*>(c.get()))
            if (graphic->isActiveAndEnabled() && (!raycastOnly || graphic->raycastTarget)) out.push_back(graphic);
    for (Transform* child : g.transform().children()) CollectGraphics(child->gameObject(), raycastOnly, out);
}

std::vector<Graphic*> GraphicsInOrder(const std::vector<Canvas*>& canvases, bool raycastOnly) {
    std::vector<Graphic*> out;
    for (Canvas* canvas : canvases) CollectGraphics(canvas->gameObject(), raycastOnly, out);
    return out;
}

} // namespace

void UiSystem::SyncTree(GameObject& g) {
    // An inactive element is neither drawn nor hit; it is laid out again once it is active.
    if (!g.activeSelf()) return;
    if (auto* rt = g.GetComponent<RectTransform>()) {
        rt->SyncSelf();
        ++_elementsLaidOut;
    }
    // Children follow their parent because their reference points are computed from its rectangle.
    // Objects without a RectTransform are passed through.
    for (Transform* child : g.transform().children()) SyncTree(child->gameObject());
}

const std::vector<Ref<Canvas>>& UiSystem::KnownCanvases() const {
    // The world is searched again only when the layout count has moved since the last search.
    if (_world && _canvasesFor != LayoutChanges::count()) {
        _canvasesFor = LayoutChanges::count();
        _canvases.clear();
        for (Canvas* c : _world->FindObjectsOfType<Canvas>()) _canvases.emplace_back(c);
    }
    return _canvases;
}

std::vector<Canvas*> UiSystem::Canvases() const {
    std::vector<Canvas*> canvases;
    // Enabled and root state are tested on each call rather than cached with the list.
    for (const Ref<Canvas>& ref : KnownCanvases())
        if (Canvas* c = ref.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) canvases.push_back(c);
    // A stable sort keeps canvases of equal sortingOrder in the order they were found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

std::vector<Graphic*> UiSystem::DrawOrder() const { return GraphicsInOrder(Canvases(), false); }

void UiSystem::RefreshLayout() {
    const std::vector<Canvas*> canvases = Canvases();
    // Each root canvas goes back on the screen if it was moved; a new scale or screen size changes
    // its rectangle, which is a layout change its elements follow in the pass below.
    const int width = Screen::width(), height = Screen::height();
    // This must come before the count is compared, since a refresh that changes a rectangle raises
    // the count and so triggers the pass.
    for (Canvas* canvas : canvases) canvas->Refresh(width, height);
    if (_laidOutFor == LayoutChanges::count()) return;
    ++_layoutPasses;
    for (Canvas* canvas : canvases) SyncTree(canvas->gameObject());
    // What the pass itself set (a canvas's own rectangle) is part of this layout.
    _laidOutFor = LayoutChanges::count();
}

std::vector<Graphic*> UiSystem::RaycastAll(Vector2 position) {
    RefreshLayout();
    return Hits(position, false);
}

GameObject* UiSystem::Raycast(Vector2 position) {
    RefreshLayout();
    const auto hits = Hits(position, true);
    return hits.empty() ? nullptr : &hits.front()->gameObject();
}

GameObject* UiSystem::PressTargetAt(Vector2 position) { return FindHandler<IPointerDownHandler>(Raycast(position)); }
GameObject* UiSystem::ClickTargetAt(Vector2 position) { return FindHandler<IPointerClickHandler>(Raycast(position)); }
GameObject* UiSystem::DragTargetAt(Vector2 position) { return FindHandler<IDragHandler>(Raycast(position)); }

std::vector<Graphic*> UiSystem::Hits(Vector2 position, bool firstOnly) const {
    std::vector<Graphic*> graphics = GraphicsInOrder(Canvases(), true);
    std::vector<Graphic*> hits;
    // Reverse draw order puts the topmost graphic first. Contains does not sync, so callers
    // refresh the layout beforehand.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->rectTransform().Contains(position)) {
            hits.push_back(*it);
            if (firstOnly) break;
        }
    return hits;
}

PointerEventData UiSystem::MakeEvent(int id, const Pointer& p, Vector2 delta) const {
    PointerEventData e;
    e.pointerId = id;
    e.position = p.position;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.dragging = p.dragging;
    e.pointerPress = p.press.get();
    e.pointerDrag = p.drag.get();
    return e;
}

void UiSystem::DeliverPointer(const UiPointerEvent& e, bool live) {
    // A blocked live event is dropped before onPointer sees it; events passed with `live` false
    // still go through.
    if (live && liveBlocked) return;
    if (onPointer) onPointer(e);
    switch (e.kind) {
        case UiPointerEvent::Kind::Down: DoPointerDown(e.id, e.position); break;
        case UiPointerEvent::Kind::Move: DoPointerMove(e.id, e.position); break;
        case UiPointerEvent::Kind::Up: DoPointerUp(e.id, e.position); break;
    }
}

void UiSystem::DoPointerDown(int id, Vector2 position) {
    if (_pointers.count(id)) DoPointerUp(id, position);   // a lost up: finish the old press first
    GameObject* hit = Raycast(position);
    Pointer p;
    p.pressPosition = p.position = position;
    // The three targets are searched for separately and may differ: a button inside a draggable
    // list takes the press and click while the list takes the drag.
    p.press = FindHandler<IPointerDownHandler>(hit);
    p.click = FindHandler<IPointerClickHandler>(hit);
    p.drag = FindHandler<IDragHandler>(hit);
    // Stored before the handlers run, so a handler that moves or releases this pointer finds it.
    _pointers[id] = p;
    PointerEventData e = MakeEvent(id, p, Vector2::zero);
    Execute<IPointerDownHandler>(p.press.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void UiSystem::DoPointerMove(int id, Vector2 position) {
    auto it = _pointers.find(id);
    if (it == _pointers.end()) return;   // hovering: nothing to deliver
    const Vector2 delta = position - it->second.position;
    // Updated even below the drag threshold, so each delta covers just the step since the previous
    // event.
    it->second.position = position;
    if (!it->second.drag) return;
    // With a threshold of 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and
    // starts the drag.
    if (!it->second.dragging && (position - it->second.pressPosition).magnitude() >= dragThreshold) {
        it->second.dragging = true;
        PointerEventData e = MakeEvent(id, it->second, delta);
        Execute<IBeginDragHandler>(it->second.drag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        // A press on something other than the dragged object is over: it will not click.
        it = _pointers.find(id);
        // The handler may have released this pointer, which erases its entry and leaves the old
        // iterator invalid.
        if (it == _pointers.end()) return;
        // When one object takes both press and drag, it keeps its press. Otherwise the pressed
        // object gets its up now, and the reset keeps it from getting a second one at release.
        if (it->second.press.get() != it->second.drag.get()) {
            Execute<IPointerUpHandler>(it->second.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            it = _pointers.find(id);
            if (it == _pointers.end()) return;
            it->second.press.Reset();
            it->second.eligibleForClick = false;
        }
    }
    // The move that starts a drag also gets here, so OnBeginDrag is followed by OnDrag with the
    // same delta.
    if (!it->second.dragging) return;
    PointerEventData e = MakeEvent(id, it->second, delta);
    Execute<IDragHandler>(it->second.drag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

void UiSystem::DoPointerUp(int id, Vector2 position) {
    auto it = _pointers.find(id);
    if (it == _pointers.end()) return;
    Pointer p = it->second;
    // Erased before any handler runs, so a handler that puts the same id down again starts a new
    // press that this release does not remove.
    _pointers.erase(it);
    const Vector2 delta = position - p.position;
    p.position = position;
    // The hit is taken before OnPointerUp, so whatever that handler shows or hides does not alter
    // the click test.
    GameObject* hit = Raycast(position);
    PointerEventData e = MakeEvent(id, p, delta);
    Execute<IPointerUpHandler>(p.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // A click needs the release to lead to the same click object as the press; letting go
    // elsewhere gives only the up. The order is up, click, end of drag.
    if (p.eligibleForClick && p.click && FindHandler<IPointerClickHandler>(hit) == p.click.get())
        Execute<IPointerClickHandler>(p.click.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (p.dragging)
        Execute<IEndDragHandler>(p.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
}

void UiSystem::Click(Vector2 position, int pointerId) {
    PointerDown(pointerId, position);
    PointerUp(pointerId, position);
}

// The module is created on the first request and handed to the world, which later requests get it
// from.
UiSystem& UiSystem::Of(World& world) {
    if (auto* ui = world.GetModule<UiSystem>()) return *ui;
    return *world.AddModule(std::make_unique<UiSystem>());
}

} // namespace Engine
