/*
 * Finds which boxes a ray may touch without testing every box. Boxes, widened by a margin, are
 * filed under each cell they cover in a horizontal x–z grid, so height plays no part until the box
 * test itself; boxes that are too large or too far out go in a separate list that each cast tests
 * in full. A cast walks the cells under the ray and appends the ids of the boxes it crosses to the
 * caller's list, in no particular order. Each cast marks the entries it visits with a shared
 * stamp, so casts on one grid must not run at the same time.
 */
#include "platform/physics/RayGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fg {

namespace {

// Beyond this a box is listed apart rather than filed (cell numbers stay far from overflow).
constexpr double kFarCoordinate = 1.0e7;

bool finiteBox(const glm::vec3& min, const glm::vec3& max)
{
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(min[i]) || !std::isfinite(max[i]) || std::abs(min[i]) > kFarCoordinate
            || std::abs(max[i]) > kFarCoordinate) {
            return false;
        }
    }
    return true;
}

// Floor, not truncation, keeps cells equally wide across zero: −0.5 falls in cell −1, not in cell
// 0 with +0.5.
int cellOf(double coordinate)
{
    return static_cast<int>(std::floor(coordinate / static_cast<double>(RayGrid::kCellSize)));
}

} // namespace

std::uint64_t RayGrid::cellKey(int x, int z)
{
    // Going through 32 bits first stops a negative z from sign-extending over the x half: (1, −1)
    // gives 0x00000001FFFFFFFF.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
}

// The returned id stays valid until `remove`, after which a later `add` may hand it out again.
int RayGrid::add(const void* owner, std::uint32_t kind, const glm::vec3& min, const glm::vec3& max)
{
    int id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<int>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[static_cast<std::size_t>(id)];
    e = Entry {};
    e.owner = owner;
    e.kind = kind;
    e.used = true;
    e.min = min - glm::vec3(kMargin);
    e.max = max + glm::vec3(kMargin);
    file(id);
    return id;
}

void RayGrid::move(int id, const glm::vec3& min, const glm::vec3& max)
{
    Entry& e = entries_[static_cast<std::size_t>(id)];
    const glm::vec3 newMin = min - glm::vec3(kMargin);
    const glm::vec3 newMax = max + glm::vec3(kMargin);
    // The finite test must come first, because `cellOf` converts to int. A large entry has no cell
    // range to compare, so it is always refiled.
    if (!e.large && finiteBox(newMin, newMax) && cellOf(newMin.x) == e.x0 && cellOf(newMax.x) == e.x1
        && cellOf(newMin.z) == e.z0 && cellOf(newMax.z) == e.z1) {
        e.min = newMin; // the same cells: only the box changes
        e.max = newMax;
        return;
    }
    // Must run before the box is replaced and refiled, since it finds the entry's lists through
    // the old cell range.
    unfile(id);
    e.min = newMin;
    e.max = newMax;
    file(id);
}

void RayGrid::remove(int id)
{
    unfile(id);
    entries_[static_cast<std::size_t>(id)] = Entry {};
    free_.push_back(id);
}

void RayGrid::file(int id)
{
    Entry& e = entries_[static_cast<std::size_t>(id)];
    if (!finiteBox(e.min, e.max)) {
        e.large = true;
    } else {
        e.x0 = cellOf(e.min.x);
        e.x1 = cellOf(e.max.x);
        e.z0 = cellOf(e.min.z);
        e.z1 = cellOf(e.max.z);
        // Counts the cells covered, both ends included: x −1 to 1 and z 4 to 5 make 3 × 2 = 6.
        e.large = static_cast<long>(e.x1 - e.x0 + 1) * (e.z1 - e.z0 + 1) > kMaxCells;
    }
    if (e.large) {
        // Leaves an empty cell range, as the entry is in no cell.
        e.x1 = e.x0 - 1;
        large_.push_back(id);
        return;
    }
    for (int x = e.x0; x <= e.x1; ++x) {
        for (int z = e.z0; z <= e.z1; ++z) {
            cells_[cellKey(x, z)].push_back(id);
        }
    }
    // An inverted range means no cell has been filed yet. From then on the bounds only widen;
    // `unfile` does not shrink them, so they may cover empty cells.
    if (maxX_ < minX_) {
        minX_ = e.x0;
        maxX_ = e.x1;
        minZ_ = e.z0;
        maxZ_ = e.z1;
    } else {
        minX_ = std::min(minX_, e.x0);
        maxX_ = std::max(maxX_, e.x1);
        minZ_ = std::min(minZ_, e.z0);
        maxZ_ = std::max(maxZ_, e.z1);
    }
}

void RayGrid::unfile(int id)
{
    Entry& e = entries_[static_cast<std::size_t>(id)];
    // Fills the gap with the last id, so removal shifts nothing but changes the list's order.
    auto drop = [id](std::vector<int>& list) {
        auto it = std::find(list.begin(), list.end(), id);
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    };
    if (e.large) {
        drop(large_);
        e.large = false;
        return;
    }
    for (int x = e.x0; x <= e.x1; ++x) {
        for (int z = e.z0; z <= e.z1; ++z) {
            auto it = cells_.find(cellKey(x, z));
            if (it != cells_.end()) {
                drop(it->second);
                if (it->second.empty()) {
                    cells_.erase(it);
                }
            }
        }
    }
    e.x1 = e.x0 - 1;
}

// Narrows the interval [near, far] of the ray axis by axis until it is empty or all three have
// passed. Starting near at 0 accepts a ray that begins inside the box. For example, origin 0,
// direction 2 and a box from 4 to 6 give 2 to 3, which a length of 1 does not reach.
bool RayGrid::crosses(const Entry& e, const glm::vec3& origin, const glm::vec3& inverse, float length) const
{
    float near = 0.0f;
    float far = length;
    for (int i = 0; i < 3; ++i) {
        // On an axis the ray does not move along, multiplying by infinity could yield NaN, so only
        // the origin's place counts.
        if (std::isinf(inverse[i])) {
            if (origin[i] < e.min[i] || origin[i] > e.max[i]) {
                return false;
            }
            continue;
        }
        float a = (e.min[i] - origin[i]) * inverse[i];
        float b = (e.max[i] - origin[i]) * inverse[i];
        if (a > b) {
            std::swap(a, b);
        }
        near = std::max(near, a);
        far = std::min(far, b);
        if (near > far) {
            return false;
        }
    }
    return true;
}

void RayGrid::visit(int id, std::uint32_t kinds, const glm::vec3& origin, const glm::vec3& inverse,
    float length, std::vector<int>& out)
{
    Entry& e = entries_[static_cast<std::size_t>(id)];
    // A box filed in several cells is met several times but tested and reported once per cast.
    // `kind` is a bit number, so it must be below 32.
    if (e.stamp == stamp_ || !(kinds & (1u << e.kind))) {
        return;
    }
    e.stamp = stamp_;
    if (crosses(e, origin, inverse, length)) {
        out.push_back(id);
    }
}

void RayGrid::cast(const glm::vec3& origin, const glm::vec3& direction, float length, std::uint32_t kinds,
    std::vector<int>& out)
{
    if (++stamp_ == 0) { // wrapped: no entry may keep a stamp that looks current
        for (Entry& e : entries_) {
            e.stamp = 0;
        }
        stamp_ = 1;
    }
    glm::vec3 inverse;
    for (int i = 0; i < 3; ++i) {
        inverse[i] = direction[i] == 0.0f ? std::numeric_limits<float>::infinity() : 1.0f / direction[i];
    }
    for (int id : large_) {
        visit(id, kinds, origin, inverse, length, out);
    }
    if (maxX_ < minX_) {
        return;
    }
    if (direction.x == 0.0f && direction.z == 0.0f) {
        // Straight up or down (altimeters, wheels on level ground): one cell.
        const int x = cellOf(origin.x);
        const int z = cellOf(origin.z);
        if (x >= minX_ && x <= maxX_ && z >= minZ_ && z <= maxZ_) {
            auto it = cells_.find(cellKey(x, z));
            if (it != cells_.end()) {
                for (int id : it->second) {
                    visit(id, kinds, origin, inverse, length, out);
                }
            }
        }
        return;
    }
    // The part of the path over the filed cells, in double precision.
    const double size = kCellSize;
    const double o[2] = { origin.x, origin.z };
    const double d[2] = { direction.x, direction.z };
    const int lo[2] = { minX_, minZ_ };
    const int hi[2] = { maxX_, maxZ_ };
    // Clips the path to the rectangle of filed cells, so a long ray does not walk empty ground
    // outside it.
    double t0 = 0.0;
    double t1 = length;
    for (int i = 0; i < 2; ++i) {
        const double a = lo[i] * size;
        const double b = (hi[i] + 1) * size;
        if (d[i] == 0.0) {
            if (o[i] < a || o[i] > b) {
                return;
            }
            continue;
        }
        double ta = (a - o[i]) / d[i];
        double tb = (b - o[i]) / d[i];
        if (ta > tb) {
            std::swap(ta, tb);
        }
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
    }
    if (t0 > t1) {
        return;
    }
    // Walk the cells the path crosses, one boundary at a time.
    int cell[2];
    int step[2];
    double next[2];
    double delta[2];
    for (int i = 0; i < 2; ++i) {
        // Entering through the upper edge lands exactly on the next cell: with hi 3, the edge at 4
        // cells gives cell 4, which the clamp brings back to 3.
        cell[i] = std::clamp(cellOf(o[i] + d[i] * t0), lo[i], hi[i]);
        if (d[i] > 0.0) {
            step[i] = 1;
            // `next` is the ray distance to the next boundary on this axis and `delta` the
            // distance between boundaries. With cells of 10, origin 3 and direction 0.5, they are
            // 14 and 20.
            next[i] = ((cell[i] + 1) * size - o[i]) / d[i];
            delta[i] = size / d[i];
        } else if (d[i] < 0.0) {
            step[i] = -1;
            next[i] = (cell[i] * size - o[i]) / d[i];
            delta[i] = -size / d[i];
        } else {
            step[i] = 0;
            // Never the nearer boundary, so the walk does not step on this axis; the vertical case
            // above ensures the other one moves.
            next[i] = std::numeric_limits<double>::infinity();
            delta[i] = 0.0;
        }
    }
    for (;;) {
        auto it = cells_.find(cellKey(cell[0], cell[1]));
        if (it != cells_.end()) {
            for (int id : it->second) {
                visit(id, kinds, origin, inverse, length, out);
            }
        }
        const int axis = next[0] < next[1] ? 0 : 1;
        // The path ends before the next boundary, so the cell just visited was the last.
        if (next[axis] > t1) {
            return;
        }
        cell[axis] += step[axis];
        next[axis] += delta[axis];
        if (cell[axis] < lo[axis] || cell[axis] > hi[axis]) {
            return;
        }
    }
}

} // namespace fg
