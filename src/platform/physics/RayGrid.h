#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace fg {

/// Boxes filed by the cells of a square grid over the ground plane (x and z), for ray casts: a ray
/// looks only at the boxes in the cells its path crosses, so a short or a vertical ray costs the
/// same however many bodies the scene holds. A box that spans very many cells (terrain, sea) is
/// kept in a short list that every ray looks at instead.
///
/// Each entry carries an opaque owner and a kind (a small bit the caller chooses), so that one
/// grid holds bodies, fixed colliders and triggers, and a cast can leave a kind out.
class RayGrid {
public:
    static constexpr float kCellSize = 32.0f; ///< metres
    static constexpr long kMaxCells = 1024; ///< boxes over more cells than this are listed apart
    /// Boxes are kept this much larger than given, metres, so that a ray grazing one is never lost
    /// to rounding.
    static constexpr float kMargin = 0.05f;

    /// Files a box; returns its id, valid until `remove`.
    int add(const void* owner, std::uint32_t kind, const glm::vec3& min, const glm::vec3& max);
    /// The box of `id` is now min..max.
    void move(int id, const glm::vec3& min, const glm::vec3& max);
    void remove(int id);

    const void* owner(int id) const { return entries_[static_cast<std::size_t>(id)].owner; }
    std::size_t size() const { return entries_.size() - free_.size(); }

    /// The ids of every entry of a kind in `kinds` (bit n = kind n) whose box the segment from
    /// `origin` along the unit `direction` for `length` metres crosses, each once, in no
    /// particular order; appended to `out`.
    void cast(const glm::vec3& origin, const glm::vec3& direction, float length, std::uint32_t kinds,
        std::vector<int>& out);

private:
    struct Entry {
        const void* owner = nullptr;
        std::uint32_t kind = 0;
        glm::vec3 min { 0.0f };
        glm::vec3 max { 0.0f };
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1; // the cells it is filed in (none when x1 < x0)
        bool large = false;
        bool used = false;
        std::uint32_t stamp = 0; // the last cast that looked at it
    };

    static std::uint64_t cellKey(int x, int z);
    void file(int id);
    void unfile(int id);
    bool crosses(const Entry& e, const glm::vec3& origin, const glm::vec3& inverse, float length) const;
    void visit(int id, std::uint32_t kinds, const glm::vec3& origin, const glm::vec3& inverse, float length,
        std::vector<int>& out);

    std::vector<Entry> entries_;
    std::vector<int> free_;
    std::vector<int> large_;
    std::unordered_map<std::uint64_t, std::vector<int>> cells_;
    // The cells any entry was ever filed in: a ray is cut to them before walking the grid.
    int minX_ = 0, minZ_ = 0, maxX_ = -1, maxZ_ = -1;
    std::uint32_t stamp_ = 0;
};

} // namespace fg
