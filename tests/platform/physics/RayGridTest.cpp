/*
 * Compares the grid's ray casts with a brute-force test over every box. A few hundred random boxes
 * are added, then some are moved and others removed, and the same set of rays is cast after each
 * stage. The local list of boxes mirrors the grid's contents, so every change has to be made to
 * both.
 */
#include "platform/physics/RayGrid.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

namespace fg {
namespace {

struct Box {
    glm::vec3 min;
    glm::vec3 max;
    std::uint32_t kind;
    // Set to -1 while the box is not in the grid; the checks skip such boxes.
    int id = -1;
};

// Whether the segment crosses the box grown by `grow` on every side, in double precision.
bool segmentCrosses(const Box& b, const glm::vec3& o, const glm::vec3& d, float length, double grow)
{
    // The segment starts as the range 0 to length, and each axis cuts it down to the part between
    // that axis's two faces. What is left after three axes lies inside the box.
    double near = 0.0;
    double far = length;
    for (int i = 0; i < 3; ++i) {
        const double lo = b.min[i] - grow;
        const double hi = b.max[i] + grow;
        // Parallel to this pair of faces, the segment is either between them all along or misses
        // the box. Handling it here also avoids dividing by zero.
        if (d[i] == 0.0f) {
            if (o[i] < lo || o[i] > hi) {
                return false;
            }
            continue;
        }
        double a = (lo - o[i]) / d[i];
        double c = (hi - o[i]) / d[i];
        // A negative direction reaches the high face first, so the two distances trade places.
        if (a > c) {
            std::swap(a, c);
        }
        near = std::max(near, a);
        far = std::min(far, c);
    }
    // Equality counts as crossing, so a segment that just touches an edge must be found.
    return near <= far;
}

Box randomBox(std::mt19937& rng)
{
    std::uniform_real_distribution<float> place(-1500.0f, 1500.0f);
    std::uniform_real_distribution<float> height(-20.0f, 300.0f);
    std::uniform_int_distribution<int> sizeKind(0, 9);
    // Of the ten equally likely values, 0 to 5 give sides up to 3 m, 6 to 8 up to 90 m, and 9 up
    // to 2500 m.
    const int k = sizeKind(rng);
    // Mostly small things, some spanning several cells, a few bigger than the grid files.
    const float extent = k < 6 ? 3.0f : k < 9 ? 90.0f : 2500.0f;
    std::uniform_real_distribution<float> size(0.2f, extent);
    const glm::vec3 corner(place(rng), height(rng), place(rng));
    return { corner, corner + glm::vec3(size(rng), size(rng) * 0.2f, size(rng)),
        static_cast<std::uint32_t>(k % 3) };
}

struct RayCase {
    const char* what;
    glm::vec3 origin;
    glm::vec3 direction; // unit
    float length;
};

TEST(RayGridTest, FindsEveryBoxTheSegmentCrossesEachOnceAfterMovesAndRemovals)
{
    // The fixed seed repeats the same random sequence on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    RayGrid grid;
    std::vector<Box> boxes;
    for (int i = 0; i < 600; ++i) {
        Box b = randomBox(rng);
        b.id = grid.add(&boxes, b.kind, b.min, b.max);
        boxes.push_back(b);
    }
    const glm::vec3 diagonal = glm::normalize(glm::vec3(1.0f, -0.3f, 0.7f));
    const std::vector<RayCase> rays {
        { "straight down, far", { 10.0f, 400.0f, -20.0f }, { 0.0f, -1.0f, 0.0f }, 100000.0f },
        { "straight up from below", { -700.0f, -50.0f, 300.0f }, { 0.0f, 1.0f, 0.0f }, 1000.0f },
        { "along x across the whole grid", { -3000.0f, 10.0f, 5.0f }, { 1.0f, 0.0f, 0.0f }, 6000.0f },
        { "along -z", { 100.0f, 50.0f, 2000.0f }, { 0.0f, 0.0f, -1.0f }, 4000.0f },
        { "diagonal", { -1400.0f, 250.0f, -1400.0f }, diagonal, 4000.0f },
        { "short, in a cell", { 31.0f, 5.0f, 31.0f }, diagonal, 2.0f },
        { "on a cell corner", { 64.0f, 100.0f, 64.0f }, glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f)),
            3000.0f },
        { "from far outside", { 90000.0f, 10.0f, 90000.0f }, glm::normalize(glm::vec3(-1.0f, 0.0f, -1.0f)),
            200000.0f },
        { "missing the grid", { 5000.0f, 10.0f, 0.0f }, { 0.0f, 0.0f, 1.0f }, 1000.0f },
    };
    auto check = [&](const char* stage) {
        for (const RayCase& r : rays) {
            // The mask has one bit per kind: 0x7 asks for all three, and 0x1 | 0x2 leaves out kind
            // 2, whose boxes must then not be returned.
            for (std::uint32_t kinds : { 0x7u, 0x1u | 0x2u }) {
                std::vector<int> found;
                grid.cast(r.origin, r.direction, r.length, kinds, found);
                const std::set<int> unique(found.begin(), found.end());
                // A box that spans several cells can be met more than once along a ray; equal
                // sizes prove it was reported once.
                EXPECT_EQ(unique.size(), found.size()) << stage << ", " << r.what;
                std::set<int> live;
                for (const Box& b : boxes) {
                    if (b.id >= 0 && (kinds & (1u << b.kind))) {
                        live.insert(b.id);
                    }
                }
                EXPECT_TRUE(std::includes(live.begin(), live.end(), unique.begin(), unique.end()))
                    << stage << ", " << r.what << ": a removed box or one of another kind";
                // Between the exact box and the one grown by twice the margin, either answer is
                // accepted, which leaves room for the grid's own margin and float rounding.
                for (const Box& b : boxes) {
                    if (b.id < 0 || !(kinds & (1u << b.kind))) {
                        continue;
                    }
                    // Every box the segment crosses is found; none further than the margin is.
                    if (segmentCrosses(b, r.origin, r.direction, r.length, 0.0)) {
                        EXPECT_TRUE(unique.count(b.id)) << stage << ", " << r.what << ", box " << b.id;
                    } else if (!segmentCrosses(b, r.origin, r.direction, r.length, 2.0 * RayGrid::kMargin)) {
                        EXPECT_FALSE(unique.count(b.id)) << stage << ", " << r.what << ", box " << b.id;
                    }
                }
            }
        }
    };
    check("placed");
    std::uniform_real_distribution<float> shift(-200.0f, 200.0f);
    // Moves every second box by up to 200 m sideways and 20 m in height, enough to change cells.
    for (std::size_t i = 0; i < boxes.size(); i += 2) {
        const glm::vec3 by(shift(rng), shift(rng) * 0.1f, shift(rng));
        boxes[i].min += by;
        boxes[i].max += by;
        grid.move(boxes[i].id, boxes[i].min, boxes[i].max);
    }
    // Indices 1, 5, 9 and so on are odd, so no box is both moved and removed.
    for (std::size_t i = 1; i < boxes.size(); i += 4) {
        grid.remove(boxes[i].id);
        boxes[i].id = -1;
    }
    check("moved and removed");
    // For 600 boxes the loop above removed (600 + 2) / 4 = 150, which leaves 450.
    EXPECT_EQ(grid.size(), boxes.size() - (boxes.size() + 2) / 4);
}

} // namespace
} // namespace fg
