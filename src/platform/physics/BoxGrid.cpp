#include "platform/physics/BoxGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {
// Cell coordinates are clamped to 21 bits a side, so that three fit one key: with cells of some tens
// of units that is tens of millions of units each way; anything further shares the outermost cells.
constexpr int32_t kCoordinateLimit = (1 << 20) - 1;
constexpr uint64_t kCoordinateBias = uint64_t{1} << 20;
// Stands in for 1/0 along an axis the ray does not move along: large enough to put every slab the
// ray is outside of out of reach, finite so that 0 times it is 0.
constexpr float kHuge = 1e30f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// MurmurHash3's finaliser: every bit of the key reaches the low bits the table uses.
uint64_t Hash(uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdull;
    key ^= key >> 33;
    key *= 0xc4ceb9fe1a85ec53ull;
    return key ^ (key >> 33);
}
} // namespace

// --- boxes and cells ----------------------------------------------------------------------------

int64_t BoxGrid::CellRange::Count() const {
    int64_t count = 1;
    for (int a = 0; a < 3; ++a) {
        count *= int64_t{hi[a]} - lo[a] + 1;
        if (count > (int64_t{1} << 32)) return count;   // more than any caller compares with
    }
    return count;
}

bool BoxGrid::CellRange::Contains(const int32_t cell[3]) const {
    for (int a = 0; a < 3; ++a)
        if (cell[a] < lo[a] || cell[a] > hi[a]) return false;
    return true;
}

BoxGrid::BoxGrid(float cellSize) : _cellSize(cellSize), _inverseCell(1.0f / cellSize) {}

BoxGrid::Extent BoxGrid::ExtentOf(const Box& box) {
    return {{box.min.x, box.min.y, box.min.z}, {box.max.x, box.max.y, box.max.z}};
}

bool BoxGrid::Overlap(const Extent& a, const Extent& b) {
    for (int axis = 0; axis < 3; ++axis)
        if (a.lo[axis] > b.hi[axis] || a.hi[axis] < b.lo[axis]) return false;
    return true;
}

uint64_t BoxGrid::KeyOf(const int32_t cell[3]) {
    return (static_cast<uint64_t>(cell[0] + kCoordinateBias) << 42) |
           (static_cast<uint64_t>(cell[1] + kCoordinateBias) << 21) | static_cast<uint64_t>(cell[2] + kCoordinateBias);
}

int32_t BoxGrid::CellCoordinate(float value) const {
    float cell = std::floor(value * _inverseCell);
    constexpr float limit = static_cast<float>(kCoordinateLimit);
    if (!(cell >= -limit)) cell = -limit;   // NaN lands here too
    if (!(cell <= limit)) cell = limit;
    return static_cast<int32_t>(cell);
}

BoxGrid::CellRange BoxGrid::RangeOf(const Extent& extent) const {
    CellRange range;
    for (int a = 0; a < 3; ++a) {
        range.lo[a] = CellCoordinate(extent.lo[a]);
        range.hi[a] = std::max(range.lo[a], CellCoordinate(extent.hi[a]));
    }
    return range;
}

// --- the cell table -----------------------------------------------------------------------------

uint32_t BoxGrid::FindCell(uint64_t key) const {
    if (_table.empty()) return kNoCell;
    const size_t mask = _table.size() - 1;
    for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        if (_table[i].key == key) return _table[i].cell;
        if (_table[i].key == kEmptyKey) return kNoCell;
    }
}

uint32_t BoxGrid::CellFor(const int32_t at[3]) {
    const uint64_t key = KeyOf(at);
    if (const uint32_t found = FindCell(key); found != kNoCell) return found;
    if ((_tableUsed + 1) * 2 > _table.size()) GrowTable();
    uint32_t index;
    if (!_freeCells.empty()) {
        index = _freeCells.back();
        _freeCells.pop_back();
    } else {
        index = static_cast<uint32_t>(_cells.size());
        _cells.emplace_back();
    }
    std::copy(at, at + 3, _cells[index].at);
    const size_t mask = _table.size() - 1;
    size_t i = Hash(key) & mask;
    while (_table[i].key != kEmptyKey) i = (i + 1) & mask;
    _table[i] = {key, index};
    ++_tableUsed;
    return index;
}

// Linear probing deletes by moving later entries of the same run back into the hole, so no
// tombstones slow down later look-ups.
void BoxGrid::ReleaseCell(uint32_t index) {
    const size_t mask = _table.size() - 1;
    const uint64_t key = KeyOf(_cells[index].at);
    size_t hole = Hash(key) & mask;
    while (_table[hole].key != key) hole = (hole + 1) & mask;
    _table[hole].key = kEmptyKey;
    for (size_t next = (hole + 1) & mask; _table[next].key != kEmptyKey; next = (next + 1) & mask) {
        const size_t home = Hash(_table[next].key) & mask;
        // The entry may fill the hole unless its home lies cyclically in (hole, next].
        const bool homeAfterHole = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (homeAfterHole) continue;
        _table[hole] = _table[next];
        _table[next].key = kEmptyKey;
        hole = next;
    }
    --_tableUsed;
    _freeCells.push_back(index);
}

void BoxGrid::GrowTable() {
    std::vector<Slot> old(std::max<size_t>(64, _table.size() * 2), Slot{kEmptyKey, kNoCell});
    old.swap(_table);
    const size_t mask = _table.size() - 1;
    for (const Slot& slot : old) {
        if (slot.key == kEmptyKey) continue;
        size_t i = Hash(slot.key) & mask;
        while (_table[i].key != kEmptyKey) i = (i + 1) & mask;
        _table[i] = slot;
    }
}

// --- membership ---------------------------------------------------------------------------------

void BoxGrid::LinkRange(Id id, const CellRange& range, const CellRange* except) {
    int32_t at[3];
    for (at[0] = range.lo[0]; at[0] <= range.hi[0]; ++at[0])
        for (at[1] = range.lo[1]; at[1] <= range.hi[1]; ++at[1])
            for (at[2] = range.lo[2]; at[2] <= range.hi[2]; ++at[2]) {
                if (except && except->Contains(at)) continue;
                const uint32_t cell = CellFor(at);
                _cells[cell].members.push_back(id);
            }
}

void BoxGrid::UnlinkRange(Id id, const CellRange& range, const CellRange* except) {
    int32_t at[3];
    for (at[0] = range.lo[0]; at[0] <= range.hi[0]; ++at[0])
        for (at[1] = range.lo[1]; at[1] <= range.hi[1]; ++at[1])
            for (at[2] = range.lo[2]; at[2] <= range.hi[2]; ++at[2]) {
                if (except && except->Contains(at)) continue;
                const uint32_t cell = FindCell(KeyOf(at));
                if (cell == kNoCell) continue;
                std::vector<Id>& members = _cells[cell].members;
                auto found = std::find(members.begin(), members.end(), id);
                if (found == members.end()) continue;
                *found = members.back();
                members.pop_back();
                if (members.empty()) ReleaseCell(cell);
            }
}

void BoxGrid::Link(Id id) {
    Entry& entry = _entries[id];
    entry.large = entry.cells.Count() > kMostCellsPerBox;
    if (entry.large) {
        _large.push_back(id);
        return;
    }
    LinkRange(id, entry.cells, nullptr);
    GrowBounds(entry.extent);
}

void BoxGrid::Unlink(Id id) {
    const Entry& entry = _entries[id];
    if (entry.large)
        _large.erase(std::find(_large.begin(), _large.end(), id));
    else
        UnlinkRange(id, entry.cells, nullptr);
}

BoxGrid::Id BoxGrid::Add(const Box& box) {
    Id id;
    if (!_freeIds.empty()) {
        id = _freeIds.back();
        _freeIds.pop_back();
    } else {
        id = static_cast<Id>(_entries.size());
        _entries.emplace_back();
    }
    Entry& entry = _entries[id];
    entry = Entry{};
    entry.extent = ExtentOf(box);
    entry.cells = RangeOf(entry.extent);
    entry.live = true;
    entry.moved = true;
    _moved.push_back(id);
    Link(id);
    ++_live;
    return id;
}

void BoxGrid::Remove(Id id) {
    Entry& entry = _entries[id];
    if (!entry.live) return;
    Unlink(id);
    if (entry.moved) _moved.erase(std::find(_moved.begin(), _moved.end(), id));
    entry.live = false;
    entry.moved = false;
    _freeIds.push_back(id);
    --_live;
}

void BoxGrid::Move(Id id, const Box& box) {
    Entry& entry = _entries[id];
    const Extent extent = ExtentOf(box);
    if (std::equal(extent.lo, extent.lo + 3, entry.extent.lo) && std::equal(extent.hi, extent.hi + 3, entry.extent.hi))
        return;
    entry.extent = extent;
    const CellRange cells = RangeOf(extent);
    if ((cells.Count() > kMostCellsPerBox) != entry.large) {
        Unlink(id);
        entry.cells = cells;
        Link(id);
    } else if (!entry.large && cells != entry.cells) {
        UnlinkRange(id, entry.cells, &cells);
        LinkRange(id, cells, &entry.cells);
        entry.cells = cells;
    } else {
        entry.cells = cells;
    }
    if (!entry.large) GrowBounds(extent);
    if (!entry.moved) {
        entry.moved = true;
        _moved.push_back(id);
    }
}

BoxGrid::Box BoxGrid::BoxOf(Id id) const {
    const Extent& e = _entries[id].extent;
    return {{e.lo[0], e.lo[1], e.lo[2]}, {e.hi[0], e.hi[1], e.hi[2]}};
}

void BoxGrid::GrowBounds(const Extent& extent) {
    if (!_hasBounds) {
        _bounds = extent;
        _hasBounds = true;
        return;
    }
    for (int a = 0; a < 3; ++a) {
        _bounds.lo[a] = std::min(_bounds.lo[a], extent.lo[a]);
        _bounds.hi[a] = std::max(_bounds.hi[a], extent.hi[a]);
    }
}

void BoxGrid::RecomputeBounds() {
    _hasBounds = false;
    for (const Entry& entry : _entries)
        if (entry.live && !entry.large) GrowBounds(entry.extent);
}

uint32_t BoxGrid::NextVisit() {
    if (++_visit == 0) {   // wrapped: forget every old mark
        for (Entry& entry : _entries) entry.visit = 0;
        _visit = 1;
    }
    return _visit;
}

// --- searches -----------------------------------------------------------------------------------

// A moved box looks through its own cells. Two moved boxes meet from the one that moved first, as
// in a broadphase that pairs each box as it moves; two boxes that share several cells meet only in
// the first of them.
void BoxGrid::TakeOverlapsOfMoved(std::vector<std::pair<Id, Id>>& out) {
    // A pair with another moved box was taken when that box was handled.
    auto skip = [](const Entry& other) { return other.moved && other.handled; };
    for (const Id a : _moved) {
        Entry& mover = _entries[a];
        mover.handled = true;
        if (mover.large) {
            for (Id b = 0; b < _entries.size(); ++b) {
                const Entry& other = _entries[b];
                if (b != a && other.live && !skip(other) && Overlap(mover.extent, other.extent)) out.emplace_back(a, b);
            }
            continue;
        }
        int32_t at[3];
        for (at[0] = mover.cells.lo[0]; at[0] <= mover.cells.hi[0]; ++at[0])
            for (at[1] = mover.cells.lo[1]; at[1] <= mover.cells.hi[1]; ++at[1])
                for (at[2] = mover.cells.lo[2]; at[2] <= mover.cells.hi[2]; ++at[2]) {
                    const uint32_t cell = FindCell(KeyOf(at));
                    if (cell == kNoCell) continue;
                    for (const Id b : _cells[cell].members) {
                        const Entry& other = _entries[b];
                        if (b == a || skip(other)) continue;
                        bool first = true;
                        for (int axis = 0; axis < 3 && first; ++axis)
                            first = at[axis] == std::max(mover.cells.lo[axis], other.cells.lo[axis]);
                        if (first && Overlap(mover.extent, other.extent)) out.emplace_back(a, b);
                    }
                }
        for (const Id b : _large) {
            const Entry& other = _entries[b];
            if (!skip(other) && Overlap(mover.extent, other.extent)) out.emplace_back(a, b);
        }
    }
    for (const Id a : _moved) _entries[a].moved = _entries[a].handled = false;
    _moved.clear();
    RecomputeBounds();
}

// Calls `f(id, entry)` once for every box listed in the occupied cells of `range` that the search
// marked `visit` has not met yet, and marks it met.
template <class F>
void BoxGrid::ForEachUnseenIn(const CellRange& range, uint32_t visit, F&& f) {
    int32_t at[3];
    for (at[0] = range.lo[0]; at[0] <= range.hi[0]; ++at[0])
        for (at[1] = range.lo[1]; at[1] <= range.hi[1]; ++at[1])
            for (at[2] = range.lo[2]; at[2] <= range.hi[2]; ++at[2]) {
                const uint32_t cell = FindCell(KeyOf(at));
                if (cell == kNoCell) continue;
                for (const Id id : _cells[cell].members) {
                    Entry& entry = _entries[id];
                    if (entry.visit == visit) continue;
                    entry.visit = visit;
                    f(id, entry);
                }
            }
}

void BoxGrid::Query(const Box& box, std::vector<Id>& out) {
    const Extent extent = ExtentOf(box);
    const CellRange range = RangeOf(extent);
    for (const Id id : _large)
        if (Overlap(extent, _entries[id].extent)) out.push_back(id);
    if (range.Count() > static_cast<int64_t>(_live)) {   // fewer boxes than cells: look at each box
        for (Id id = 0; id < _entries.size(); ++id) {
            const Entry& entry = _entries[id];
            if (entry.live && !entry.large && Overlap(extent, entry.extent)) out.push_back(id);
        }
        return;
    }
    ForEachUnseenIn(range, NextVisit(), [&](Id id, const Entry& entry) {
        if (Overlap(extent, entry.extent)) out.push_back(id);
    });
}

struct BoxGrid::Ray {
    float from[3];
    float direction[3];
    float inverse[3];
    Extent sweep;
};

// Slab test: narrows [enter, exit] (distances along the ray) to the stretch inside the box grown by
// the sweep, and says whether any of it is left.
bool BoxGrid::ClipToBox(const Extent& box, const Ray& ray, float& enter, float& exit) {
    for (int a = 0; a < 3; ++a) {
        float t0 = (box.lo[a] - ray.sweep.hi[a] - ray.from[a]) * ray.inverse[a];
        float t1 = (box.hi[a] - ray.sweep.lo[a] - ray.from[a]) * ray.inverse[a];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    return enter <= exit;
}

// Whether the segment [0, reach] along the ray meets the box grown by the sweep.
bool BoxGrid::RayMeets(const Extent& box, const Ray& ray, float reach) {
    float enter = 0.0f;
    return ClipToBox(box, ray, enter, reach);
}

void BoxGrid::VisitRange(const CellRange& range, const Ray& ray, uint32_t visit, float& reach, RayVisitor& visitor) {
    ForEachUnseenIn(range, visit, [&](Id id, const Entry& entry) {
        if (RayMeets(entry.extent, ray, reach)) reach = std::min(reach, visitor.Visit(id));
    });
}

void BoxGrid::WalkRay(const Vector3& from, const Vector3& to, const Vector3& sweepMin, const Vector3& sweepMax,
                      RayVisitor& visitor) {
    const Vector3 delta = to - from;
    const float length = delta.magnitude();
    Ray ray{{from.x, from.y, from.z}, {0, 0, 0}, {0, 0, 0}, ExtentOf({sweepMin, sweepMax})};
    for (int a = 0; a < 3; ++a) {
        const float d = length > 0.0f ? (a == 0 ? delta.x : a == 1 ? delta.y : delta.z) / length : 0.0f;
        ray.direction[a] = d;
        ray.inverse[a] = d != 0.0f ? 1.0f / d : kHuge;
    }
    float reach = length;
    for (size_t i = 0; i < _large.size(); ++i)
        if (RayMeets(_entries[_large[i]].extent, ray, reach)) reach = std::min(reach, visitor.Visit(_large[i]));
    if (!_hasBounds) return;

    // Only the stretch of the ray inside the bounds of the boxes can meet one.
    float start = 0.0f;
    float end = reach;
    if (!ClipToBox(_bounds, ray, start, end)) return;
    auto pointAt = [&](float t, int a) { return ray.from[a] + ray.direction[a] * t; };

    const uint32_t visit = NextVisit();
    int32_t cell[3];
    int64_t crossings = 0;
    for (int a = 0; a < 3; ++a) {
        cell[a] = CellCoordinate(pointAt(start, a));
        crossings += std::abs(int64_t{CellCoordinate(pointAt(end, a))} - cell[a]);
    }
    if (crossings >= static_cast<int64_t>(_live)) {   // a long way through few boxes: look at each box
        for (Id id = 0; id < _entries.size(); ++id) {
            Entry& entry = _entries[id];
            if (!entry.live || entry.large) continue;
            if (RayMeets(entry.extent, ray, reach)) reach = std::min(reach, visitor.Visit(id));
        }
        return;
    }

    // Cell by cell (Amanatides and Woo): at each step the piece of the ray inside one cell, grown by
    // the sweep, names the cells to look in.
    float next[3];
    float step[3];
    for (int a = 0; a < 3; ++a) {
        const float d = ray.direction[a];
        if (d > 0.0f) {
            next[a] = ((static_cast<float>(cell[a]) + 1.0f) * _cellSize - ray.from[a]) * ray.inverse[a];
            step[a] = _cellSize * ray.inverse[a];
        } else if (d < 0.0f) {
            next[a] = (static_cast<float>(cell[a]) * _cellSize - ray.from[a]) * ray.inverse[a];
            step[a] = -_cellSize * ray.inverse[a];
        } else {
            next[a] = kInfinity;
            step[a] = kInfinity;
        }
    }
    const bool thin = std::all_of(ray.sweep.lo, ray.sweep.lo + 3, [](float v) { return v == 0.0f; }) &&
                      std::all_of(ray.sweep.hi, ray.sweep.hi + 3, [](float v) { return v == 0.0f; });
    for (float t = start;;) {
        const float leave = std::min({next[0], next[1], next[2], end});
        CellRange range{{cell[0], cell[1], cell[2]}, {cell[0], cell[1], cell[2]}};
        if (!thin) {
            Extent piece;
            for (int a = 0; a < 3; ++a) {
                const float p = pointAt(t, a);
                const float q = pointAt(leave, a);
                piece.lo[a] = std::min(p, q) + ray.sweep.lo[a];
                piece.hi[a] = std::max(p, q) + ray.sweep.hi[a];
            }
            const CellRange swept = RangeOf(piece);
            for (int a = 0; a < 3; ++a) {
                range.lo[a] = std::min(range.lo[a], swept.lo[a]);
                range.hi[a] = std::max(range.hi[a], swept.hi[a]);
            }
        }
        VisitRange(range, ray, visit, reach, visitor);
        if (leave >= std::min(end, reach)) return;
        const int axis = next[0] <= next[1] ? (next[0] <= next[2] ? 0 : 2) : (next[1] <= next[2] ? 1 : 2);
        cell[axis] = std::clamp(cell[axis] + (ray.direction[axis] > 0.0f ? 1 : -1), -kCoordinateLimit, kCoordinateLimit);
        next[axis] += step[axis];
        t = leave;
    }
}

} // namespace Engine
