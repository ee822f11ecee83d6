#pragma once
// Pointer events of the screen-space UI and the interfaces a component implements to receive them.
// Positions are screen pixels from the bottom-left corner. The UI system delivers each event to the
// enabled components of one object (see UiSystem for which).

#include "platform/math/Vector2.h"

namespace Engine {

// A pointer handed to the screen-space UI (the desktop router gives it the presses that land on a
// UI graphic): kept with the poll it came in, so a replay hands it to the UI again.
struct UiPointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    int id = 0;
    Vector2 position;
};


class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;        // now
    Vector2 delta;           // since the previous event of this pointer
    Vector2 pressPosition;   // where it went down
    bool dragging = false;
    GameObject* pointerPress = nullptr;   // the object that took the press, if any
    GameObject* pointerDrag = nullptr;    // the object being dragged, if any
};

// The handler interfaces, one operation each.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

} // namespace Engine
