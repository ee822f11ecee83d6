// The hashed grid under the broadphase: pairs of moving boxes, box queries and rays, each checked
// against a plain look at every box.

#include "platform/physics/BoxGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace Engine {
namespace {

using Id = BoxGrid::Id;
using Box = BoxGrid::Box;
using Pair = std::pair<Id, Id>;

// `half` is half the side length: Cube({0, 0, 0}, 4) runs from -4 to 4 on each axis.
Box Cube(const Vector3& centre, float half) { return {centre - Vector3::one * half, centre + Vector3::one * half}; }

// The comparisons are inclusive, so boxes that merely touch count as overlapping. The grid is held
// to the same rule.
bool Overlap(const Box& a, const Box& b) {
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y &&
           a.min.z <= b.max.z && a.max.z >= b.min.z;
}

// Where the segment from `from` along `direction` (a unit vector), up to `reach`, enters the box
// grown by the sweep; negative when it misses.
float Entry(const Box& box, const Vector3& from, const Vector3& direction, float reach, const Box& sweep = {}) {
    // Slab method: [enter, exit] begins as the whole segment and each axis narrows it to the part
    // between that axis's two faces. Because enter starts at 0, a segment that begins inside the
    // box returns 0, which counts as a hit.
    float enter = 0.0f;
    float exit = reach;
    // Growing the box by the sweep turns a moving box into a moving point. The signs cross over
    // because the sweep's max face reaches the box's low side first: a sweep from -0.1 to 3
    // against a box from 10 to 12 gives 7 to 12.1.
    const float lo[3] = {box.min.x - sweep.max.x, box.min.y - sweep.max.y, box.min.z - sweep.max.z};
    const float hi[3] = {box.max.x - sweep.min.x, box.max.y - sweep.min.y, box.max.z - sweep.min.z};
    const float o[3] = {from.x, from.y, from.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to the faces has no crossing to compute, and dividing by zero could give
        // NaN. It misses if it starts outside the slab, and otherwise this axis sets no limit.
        if (d[a] == 0.0f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return -1.0f;
            continue;
        }
        float t0 = (lo[a] - o[a]) / d[a];
        float t1 = (hi[a] - o[a]) / d[a];
        // When the direction is negative the high face is crossed first, so the two distances
        // swap.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
    }
    return enter <= exit ? enter : -1.0f;
}

// Puts the smaller id first, so that pairs can be compared whichever way round the grid reports
// them.
Pair Ordered(Pair p) { return p.first < p.second ? p : Pair{p.second, p.first}; }

// The boxes a test put in the grid, by id, for the plain look.
struct Scene {
    BoxGrid grid{10.0f};
    std::map<Id, Box> boxes;

    // Add, Move and Remove change the grid and the map together. Tests must go through them, or
    // the map no longer describes what the grid should contain.
    Id Add(const Box& box) {
        const Id id = grid.Add(box);
        boxes[id] = box;
        return id;
    }
    void Move(Id id, const Box& box) {
        grid.Move(id, box);
        boxes[id] = box;
    }
    void Remove(Id id) {
        grid.Remove(id);
        boxes.erase(id);
    }
    // Taking the pairs also uses up the moved marks, so the next call reports only what has moved
    // since this one.
    std::vector<Pair> TakePairs() {
        std::vector<Pair> pairs;
        grid.TakeOverlapsOfMoved(pairs);
        return pairs;
    }
};

// Records every box a ray walk visits; optionally ends the walk at the nearest entry so far.
struct RayLog final : BoxGrid::RayVisitor {
    RayLog(const Scene& scene, const Vector3& from, const Vector3& direction, float reach, bool nearest)
        : scene(scene), from(from), direction(direction), reach(reach), nearest(nearest) {}
    // The returned value tells the walk how much of the ray still matters. With `nearest` set it
    // shrinks to the closest entry so far, which lets the walk stop early; otherwise it stays at
    // the full reach and the whole ray is walked.
    float Visit(Id id) override {
        visited.push_back(id);
        const float entry = Entry(scene.boxes.at(id), from, direction, reach);
        if (nearest && entry >= 0.0f && entry < reach) {
            reach = entry;
            hit = id;
        }
        return reach;
    }
    // Held by reference, so the scene must outlive the log.
    const Scene& scene;
    Vector3 from;
    Vector3 direction;
    float reach;
    bool nearest;
    std::vector<Id> visited;
    // All bits set stands for no hit yet.
    Id hit = ~Id{0};
};

TEST(BoxGridPairs, AreFoundWhenBoxesMeetAndNotWhenTheyPart) {
    Scene s;
    const Id a = s.Add(Cube({0, 0, 0}, 4));
    const Id b = s.Add(Cube({30, 0, 0}, 4));
    // The boxes span -4 to 4 and 26 to 34 in x, well apart. Taking the pairs also clears the marks
    // left by Add, which the next line checks.
    EXPECT_TRUE(s.TakePairs().empty());
    EXPECT_FALSE(s.grid.AnyMoved());

    // Boxes sharing eight cells make one pair.
    s.Move(a, Cube({24, 0, 0}, 4));
    EXPECT_TRUE(s.grid.Moved(a));
    EXPECT_FALSE(s.grid.Moved(b));
    // `a` now spans 20 to 28 and meets `b`, which begins at 26. The pair is reported although only
    // one of the two moved.
    EXPECT_EQ(s.TakePairs(), (std::vector<Pair>{{a, b}}));

    s.Move(a, Cube({25, 0, 0}, 4));
    s.Move(b, Cube({29, 1, 0}, 4));
    // With both boxes moved, the pair can be found from either side but must still come out once.
    const auto both = s.TakePairs();
    ASSERT_EQ(both.size(), 1u);
    EXPECT_EQ(Ordered(both[0]), Ordered({a, b}));

    s.Move(b, Cube({29, 1, 0}, 4));   // the same bounds: not a move
    EXPECT_FALSE(s.grid.AnyMoved());

    s.Move(a, Cube({-40, 0, 0}, 4));
    EXPECT_TRUE(s.TakePairs().empty());
    EXPECT_FALSE(s.grid.Overlap(a, b));
}

TEST(BoxGridPairs, MatchEveryOverlapThroughRandomMovesGrowthAndRemovals) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-80.0f, 80.0f);
    std::uniform_real_distribution<float> size(0.2f, 12.0f);
    std::uniform_int_distribution<int> roll(0, 99);
    // Mostly small boxes, some spanning more cells than a box may list; they grow and shrink across
    // that limit as they move.
    auto randomBox = [&] {
        // About one box in twenty is six times larger, with a half size of up to 72.
        const float half = roll(random) < 5 ? size(random) * 6.0f : size(random);
        // Height is squeezed to a quarter, ±20, which crowds the boxes together and produces more
        // overlaps to check.
        return Cube({place(random), place(random) * 0.25f, place(random)}, half);
    };
    Scene s;
    for (int i = 0; i < 200; ++i) s.Add(randomBox());
    EXPECT_GT(s.grid.largeCount(), 0u);
    // Discards the pairs from the initial adds, so that each round checks only its own changes.
    s.TakePairs();
    for (int round = 0; round < 60; ++round) {
        std::set<Id> moved;
        // Loops over a copy because Remove erases from s.boxes. Each id gets one roll per round,
        // so a box is either moved or removed, and `moved` holds only ids that are still live.
        for (auto& [id, box] : std::map<Id, Box>(s.boxes)) {
            const int r = roll(random);
            if (r < 20) {
                s.Move(id, randomBox());
                moved.insert(id);
            } else if (r < 22) {
                s.Remove(id);
            }
        }
        // New boxes count as moved. Four a round roughly replace the 2% of about 200 boxes that
        // are removed.
        for (int i = 0; i < 4; ++i) moved.insert(s.Add(randomBox()));   // reuses the ids just freed

        // A pair is due when the boxes overlap and at least one of them moved or was added this
        // round; two resting boxes that overlap are not reported again.
        std::set<Pair> expected;
        for (const auto& [a, boxA] : s.boxes)
            for (const auto& [b, boxB] : s.boxes)
                if (a < b && (moved.count(a) || moved.count(b)) && Overlap(boxA, boxB)) expected.insert({a, b});
        std::vector<Pair> found = s.TakePairs();
        std::transform(found.begin(), found.end(), found.begin(), Ordered);
        // The set merges repeats, including (a, b) and (b, a) after ordering, so a smaller size
        // than the list reveals a pair reported twice.
        const std::set<Pair> unique(found.begin(), found.end());
        EXPECT_EQ(unique.size(), found.size()) << "round " << round << ": a pair came twice";
        ASSERT_EQ(unique, expected) << "round " << round;
    }
}

TEST(BoxGridQuery, FindsEachOverlappingBoxOnceNearAndFar) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-60.0f, 60.0f);
    std::uniform_real_distribution<float> size(0.5f, 25.0f);
    Scene s;
    for (int i = 0; i < 150; ++i) s.Add(Cube({place(random), place(random), place(random)}, size(random)));
    const Id ground = s.Add({{-5000, -70, -5000}, {5000, -65, 5000}});
    const Id far = s.Add(Cube({3e9f, 3e9f, -3e9f}, 1));   // beyond the grid's coordinates: shares its corner cell
    // The last query is about 1e9 away from `far` in x, so it must be turned away by its bounds
    // even if both land in the same clamped cell. At 3e9 floats are 256 apart, so these small
    // cubes collapse to points and are matched only because overlap is inclusive.
    const std::vector<Box> queries = {Cube({0, 0, 0}, 5), Cube({40, -60, 10}, 12), Cube({0, 0, 0}, 500),
                                      Cube({3e9f, 3e9f, -3e9f}, 2), Cube({2e9f, 3e9f, -3e9f}, 2)};
    for (const Box& query : queries) {
        std::vector<Id> found;
        s.grid.Query(query, found);
        std::set<Id> expected;
        for (const auto& [id, box] : s.boxes)
            if (Overlap(box, query)) expected.insert(id);
        EXPECT_EQ(std::set<Id>(found.begin(), found.end()).size(), found.size());
        EXPECT_EQ(std::set<Id>(found.begin(), found.end()), expected);
    }
    std::vector<Id> found;
    // The random cubes can reach down to y = -85, so finding the ground alone here depends on the
    // seed and on the order of the draws.
    s.grid.Query(Cube({0, -68, 0}, 1), found);
    EXPECT_EQ(found, std::vector<Id>{ground});
    found.clear();
    s.grid.Query(Cube({3e9f, 3e9f, -3e9f}, 2), found);
    EXPECT_EQ(found, std::vector<Id>{far});
}

TEST(BoxGridRay, VisitsEveryBoxTheRayOrSweepMayMeetOnce) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(-100.0f, 100.0f);
    std::uniform_real_distribution<float> size(0.5f, 6.0f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    Scene s;
    for (int i = 0; i < 400; ++i) s.Add(Cube({place(random), place(random), place(random)}, size(random)));
    s.Add({{-1000, -120, -1000}, {1000, -110, 1000}});
    struct Case {
        Vector3 from, direction;
        float reach;
        Box sweep;
    };
    std::vector<Case> cases = {
        {{-150, 3, 7}, {1, 0, 0}, 300, {}},          // along an axis, through the whole crowd
        {{0, 200, 0}, {0, -1, 0}, 400, {}},          // down to the ground
        {{5, 5, 5}, {0, 0, 1}, 0.5f, {}},            // short, inside one cell
        {{-120, 0, 0}, {1, 0, 0}, 1e6f, {}},         // far longer than the crowd
        {{0, 0, -3e3f}, {0, 0, 1}, 6e3f, Cube({}, 0.3f)},
    };
    for (int i = 0; i < 40; ++i) {
        // Entry measures distance in multiples of the direction, so it must be a unit vector for
        // `reach` to be a length.
        const Vector3 direction = Vector3(unit(random), unit(random), unit(random)).normalized();
        // Odd cases are plain rays. Even ones sweep a lopsided box, so mixing up its min and max
        // would change the result.
        const Box sweep = i % 2 ? Cube({}, 0.0f) : Box{{-0.5f, -2.0f, -0.1f}, {0.5f, 2.0f, 3.0f}};
        cases.push_back({{place(random), place(random), place(random)}, direction, 150.0f, sweep});
    }
    for (const Case& c : cases) {
        RayLog log(s, c.from, c.direction, c.reach, false);
        // WalkRay takes the two end points, while Entry takes a direction and a length; both
        // describe the same segment.
        s.grid.WalkRay(c.from, c.from + c.direction * c.reach, c.sweep.min, c.sweep.max, log);
        std::set<Id> expected;
        for (const auto& [id, box] : s.boxes)
            if (Entry(box, c.from, c.direction, c.reach, c.sweep) >= 0.0f) expected.insert(id);
        const std::set<Id> visited(log.visited.begin(), log.visited.end());
        EXPECT_EQ(visited.size(), log.visited.size()) << "a box was visited twice";
        // Exact equality also rules out extra visits: a box that only shares a cell with the ray
        // must not be reported.
        EXPECT_EQ(visited, expected) << "ray from " << c.from.x << ", " << c.from.y << ", " << c.from.z;
    }
}

TEST(BoxGridRay, AVisitorThatFindsTheNearestHitEndsTheWalkThere) {
    Scene s;
    // A row of crates along +z, a wall behind them and a crowd further on.
    std::vector<Id> row;
    // The crates stand at z = 30, 45 and so on up to 315, each 2 deep, so the first front face is
    // at 29.
    for (int i = 0; i < 20; ++i) row.push_back(s.Add(Cube({0, 0, 30.0f + 15.0f * static_cast<float>(i)}, 1)));
    for (int i = 0; i < 300; ++i) s.Add(Cube({static_cast<float>(i % 7) * 3, 0, 400.0f + static_cast<float>(i)}, 1));
    const Vector3 from{0.5f, 0.5f, 0};
    RayLog log(s, from, Vector3::forward, 1000.0f, true);
    s.grid.WalkRay(from, from + Vector3::forward * 1000.0f, Vector3::zero, Vector3::zero, log);
    EXPECT_EQ(log.hit, row.front());
    EXPECT_NEAR(log.reach, 29.0f, 1e-4f);
    // Once the first crate cuts the reach to 29, nothing further on matters. The limit of two
    // leaves room for one extra visit before the walk stops.
    EXPECT_LE(log.visited.size(), 2u) << "the walk went on past the first hit";

    // Started past the first crates, the ray finds the next one along it.
    const Vector3 later{0.5f, 0.5f, 50};
    RayLog second(s, later, Vector3::forward, 1000.0f, true);
    s.grid.WalkRay(later, later + Vector3::forward * 1000.0f, Vector3::zero, Vector3::zero, second);
    // From z = 50 the crates at 30 and 45 lie behind the start, so the one at 60 is next.
    EXPECT_EQ(second.hit, row[2]);
}

TEST(BoxGridRemoval, LeavesNoTraceInCellsPairsOrQueries) {
    Scene s;
    const Id a = s.Add(Cube({0, 0, 0}, 3));
    const Id b = s.Add(Cube({2, 0, 0}, 3));
    const Id big = s.Add({{-500, -1, -500}, {500, 1, 500}});
    s.Remove(b);   // removed before its first pairs were taken
    std::vector<Pair> pairs = s.TakePairs();
    std::transform(pairs.begin(), pairs.end(), pairs.begin(), Ordered);
    // `b` overlapped both `a` and the big slab, but neither of those pairs may appear once it is
    // gone.
    EXPECT_EQ(pairs, (std::vector<Pair>{Ordered({a, big})}));
    s.Remove(a);
    s.Remove(big);
    EXPECT_EQ(s.grid.size(), 0u);
    EXPECT_EQ(s.grid.occupiedCells(), 0u);
    EXPECT_EQ(s.grid.largeCount(), 0u);
    std::vector<Id> found;
    s.grid.Query(Cube({0, 0, 0}, 100), found);
    EXPECT_TRUE(found.empty());

    // Cells come and go as boxes cross them: the table that holds them stays consistent.
    std::vector<Id> ids;
    // Cubes 2 wide stand 11 apart, so no two overlap and each query below should find exactly one.
    for (int i = 0; i < 500; ++i) ids.push_back(s.Add(Cube({static_cast<float>(i) * 11.0f, 0, 0}, 1)));
    // Every second box goes, leaving survivors with removed neighbours. If a removal disturbed
    // other entries, one of the queries below would come back empty or with the wrong id.
    for (int i = 0; i < 500; i += 2) s.Remove(ids[static_cast<size_t>(i)]);
    for (int i = 1; i < 500; i += 2) {
        found.clear();
        s.grid.Query(Cube({static_cast<float>(i) * 11.0f, 0, 0}, 0.5f), found);
        ASSERT_EQ(found, std::vector<Id>{ids[static_cast<size_t>(i)]}) << i;
    }
}

} // namespace
} // namespace Engine
