#pragma once
// Axis-aligned boxes in a hashed uniform grid, for finding what overlaps what and what lies along a
// ray. Each box is listed in every cell it overlaps, so a box meets only the boxes of its own cells
// and a ray looks only at the cells it crosses: the cost per box stays the same however many boxes
// there are elsewhere, where a tree's grows with its depth. Only occupied cells are stored, keyed
// by their coordinates in a hash table, so the grid has no bounds.
//
// A box over more than kMostCellsPerBox cells (the ground, a long runway) is kept in a short list of
// large boxes instead, which every search looks through.
//
// Everything the grid reports comes in an order that depends only on the calls made to it, never
// on addresses, so a seeded run repeats.

#include "platform/math/Vector3.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

class BoxGrid {
public:
    using Id = uint32_t;

    // Inclusive: boxes that only touch overlap.
    struct Box {
        Vector3 min;
        Vector3 max;
    };

    // Receives the boxes along a ray, nearer cells first.
    class RayVisitor {
    public:
        // Returns how far along the ray (in world units from its start) the walk still needs to go:
        // a visitor that has found a hit can end it there.
        virtual float Visit(Id id) = 0;

    protected:
        ~RayVisitor() = default;
    };

    static constexpr int64_t kMostCellsPerBox = 64;

    explicit BoxGrid(float cellSize);

    float cellSize() const { return _cellSize; }
    size_t size() const { return _live; }
    size_t occupiedCells() const { return _cells.size() - _freeCells.size(); }
    size_t largeCount() const { return _large.size(); }

    // A new box; it counts as moved. Ids of removed boxes are given out again.
    Id Add(const Box& box);
    void Remove(Id id);
    // The box's new bounds; it counts as moved unless they are the same as before.
    void Move(Id id, const Box& box);
    Box BoxOf(Id id) const;
    bool Overlap(Id a, Id b) const { return Overlap(_entries[a].extent, _entries[b].extent); }
    // Whether the box was added or moved since the last TakeOverlapsOfMoved.
    bool Moved(Id id) const { return _entries[id].moved; }
    bool AnyMoved() const { return !_moved.empty(); }

    // Appends every pair of overlapping boxes of which at least one moved since the last call, each
    // pair once, and clears the marks.
    void TakeOverlapsOfMoved(std::vector<std::pair<Id, Id>>& out);
    // Appends every box that overlaps `box`, each once.
    void Query(const Box& box, std::vector<Id>& out);
    // Visits every box the segment from `from` to `to` may meet, each once, the segment swept by the
    // box [sweepMin, sweepMax] around each of its points (zero for a thin ray). Large boxes come first,
    // then the others cell by cell from `from`; the walk ends once the visitor's reach is behind it.
    void WalkRay(const Vector3& from, const Vector3& to, const Vector3& sweepMin, const Vector3& sweepMax,
                 RayVisitor& visitor);

private:
    struct Extent {
        float lo[3];
        float hi[3];
    };
    struct CellRange {
        int32_t lo[3];
        int32_t hi[3];
        int64_t Count() const;
        bool Contains(const int32_t cell[3]) const;
        bool operator==(const CellRange&) const = default;
    };
    struct Entry {
        Extent extent;
        CellRange cells;
        uint32_t visit = 0;   // the query that last saw it
        bool live = false;
        bool large = false;
        bool moved = false;
        bool handled = false;   // a moved box whose pairs this pass has already looked for
    };
    struct Cell {
        int32_t at[3];
        std::vector<Id> members;
    };
    // Open addressing with linear probing: cell key -> index into _cells.
    struct Slot {
        uint64_t key;
        uint32_t cell;
    };

    static Extent ExtentOf(const Box& box);
    static bool Overlap(const Extent& a, const Extent& b);
    static uint64_t KeyOf(const int32_t cell[3]);
    int32_t CellCoordinate(float value) const;
    CellRange RangeOf(const Extent& extent) const;

    uint32_t FindCell(uint64_t key) const;   // kNoCell when not occupied
    uint32_t CellFor(const int32_t at[3]);   // creates it when needed
    void ReleaseCell(uint32_t index);
    void GrowTable();
    void Link(Id id);
    void Unlink(Id id);
    void LinkRange(Id id, const CellRange& range, const CellRange* except);
    void UnlinkRange(Id id, const CellRange& range, const CellRange* except);
    uint32_t NextVisit();
    template <class F> void ForEachUnseenIn(const CellRange& range, uint32_t visit, F&& f);
    struct Ray;
    static bool ClipToBox(const Extent& box, const Ray& ray, float& enter, float& exit);
    static bool RayMeets(const Extent& box, const Ray& ray, float reach);
    void VisitRange(const CellRange& range, const Ray& ray, uint32_t visit, float& reach, RayVisitor& visitor);
    void GrowBounds(const Extent& extent);
    void RecomputeBounds();

    static constexpr uint32_t kNoCell = ~uint32_t{0};
    static constexpr uint64_t kEmptyKey = ~uint64_t{0};

    float _cellSize;
    float _inverseCell;
    std::vector<Entry> _entries;
    std::vector<Id> _freeIds;
    size_t _live = 0;
    std::vector<Id> _moved;
    std::vector<Id> _large;
    std::vector<Cell> _cells;
    std::vector<uint32_t> _freeCells;
    std::vector<Slot> _table;   // a power of two in size, at most half full
    size_t _tableUsed = 0;
    uint32_t _visit = 0;
    Extent _bounds;   // holds every box not large (loosely: it shrinks only at TakeOverlapsOfMoved)
    bool _hasBounds = false;
};

} // namespace Engine
