/*
 * Computes an element's rectangle from its parent's and moves the element when its anchor
 * reference point shifts. Sizes and reference points are worked out up the parent chain on each
 * call; what is stored is the last reference point and the serial of the parent it belonged to.
 * Methods that report or set a place run SyncLayout first, while size, rect and Contains use the
 * state as it stands.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"
#include "platform/runtime/GameObject.h"
#include "platform/render/Screen.h"

#include <vector>

namespace Engine {

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

// The climb goes on past the first canvas, so with nested canvases the topmost one wins.
Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

// With a parent 800 wide, anchors 0.25 to 0.75 and a sizeDelta of 20, the width is 800 × 0.5 + 20
// = 420. Without a parent rectangle the size is sizeDelta alone.
Vector2 RectTransform::size() const {
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->size() : Vector2::zero;
    return Vector2::Scale(parentSize, anchorMax.value() - anchorMin.value()) + sizeDelta.value();
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return {-Vector2::Scale(pivot.value(), s), s};
}

// For a parent spanning -400 to 400, with both anchors and pivot at 1, the reference x is -400 +
// 800 = 400.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return Vector2::zero;
    const Rect pr = parent->rect();
    const Vector2 lo = anchorMin, hi = anchorMax, p = pivot;
    const Vector2 at{Mathf::LerpUnclamped(lo.x, hi.x, p.x), Mathf::LerpUnclamped(lo.y, hi.y, p.y)};
    return pr.min() + Vector2::Scale(pr.size(), at);
}

void RectTransform::SyncSelf() {
    if (Canvas* canvas = gameObject().GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        canvas->Refresh(Screen::width(), Screen::height());
        return;
    }
    const Vector2 reference = AnchorReference();
    const Transform* parent = transform().parent();
    const uint64_t parentSerial = parent ? parent->gameObject().serial() : 0;
    // The first sync, or the first under a new parent, only records the reference point. Applying
    // the difference between two parents' reference points would make the element jump.
    if (!_hasReference || parentSerial != _lastParent) {
        _lastReference = reference;
        _lastParent = parentSerial;
        _hasReference = true;
        return;
    }
    // If the parent above grows from 800 to 1000 around its centre, the reference goes from 400 to
    // 500 and the element moves by 100.
    const Vector2 shift = reference - _lastReference;
    _lastReference = reference;
    if (shift.sqrMagnitude() == 0.0f) return;
    Transform& t = transform();
    t.SetLocalPosition(t.localPosition() + Vector3(shift.x, shift.y, 0.0f));
}

void RectTransform::SyncLayout() {
    // Root first: an element's anchor reference depends on its parent's rectangle only, but the
    // root canvas also places itself on the screen.
    std::vector<RectTransform*> chain;
    for (RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncSelf();
}

Vector2 RectTransform::anchoredPosition() {
    SyncLayout();
    return Vector2(transform().localPosition()) - AnchorReference();
}

// Syncing first stores the current reference point; otherwise a later pass would add the pending
// shift to the position set here. The depth is kept.
void RectTransform::SetAnchoredPosition(Vector2 position) {
    SyncLayout();
    Transform& t = transform();
    const Vector2 local = AnchorReference() + position;
    t.SetLocalPosition({local.x, local.y, t.localPosition().z});
}

// The inverse of size(): for a target of 600 in a parent of 800 with anchors 0 and 1, sizeDelta
// becomes -200.
void RectTransform::SetSize(Vector2 target) {
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->size() : Vector2::zero;
    sizeDelta = target - Vector2::Scale(parentSize, anchorMax.value() - anchorMin.value());
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    SyncLayout();
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.xMin(), r.yMin(), 0.0f}), t.TransformPoint({r.xMin(), r.yMax(), 0.0f}),
            t.TransformPoint({r.xMax(), r.yMax(), 0.0f}), t.TransformPoint({r.xMax(), r.yMin(), 0.0f})};
}

Rect RectTransform::screenRect() {
    const auto corners = GetWorldCorners();
    Vector2 lo(corners[0]), hi(corners[0]);
    for (const Vector3& c : corners) {
        lo = Vector2::Min(lo, Vector2(c));
        hi = Vector2::Max(hi, Vector2(c));
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Rect RectTransform::guiRect() {
    const Rect r = screenRect();
    // The top edge becomes y: on a screen 600 high, a yMax of 500 gives 100.
    return {r.x, static_cast<float>(Screen::height()) - r.yMax(), r.width, r.height};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) {
    SyncLayout();
    return Contains(screenPoint);
}

bool RectTransform::Contains(Vector2 screenPoint) const {
    const Transform& t = transform();
    // At the element's own depth, so an icon moved to a projected point's z still takes hits.
    const Vector3 local = t.InverseTransformPoint({screenPoint.x, screenPoint.y, t.position().z});
    const Rect r = rect();
    // Half-open like Rect::Contains, so a point on a shared edge hits one of two neighbours.
    return r.Contains(Vector2(local.x, local.y));
}

} // namespace Engine
