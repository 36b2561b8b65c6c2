#pragma once

#include "platform/physics/Collider.h"

#include <string>
#include <string_view>
#include <vector>

class btTransform;

namespace fg {

/// A static height field. The object's origin is the terrain's corner: the grid covers local x
/// from 0 to size.x and z from 0 to size.z, with `resolution` × `resolution` samples. Each sample
/// is a height from 0 to 1, multiplied by size.y. The samples come from `heights` (row by row
/// along x, rows going along z: index = z × resolution + x) when it holds exactly resolution²
/// values, otherwise from the named generator:
///   "flat"   every sample 0;
///   "hills"  smooth rolling hills from value noise, different for each `seed`.
/// Terrain is always static, even under a Rigidbody, and a ray from below hits it too.
class TerrainCollider : public Collider {
public:
    static constexpr int kMinResolution = 2;
    static constexpr int kMaxResolution = 4097;

    int resolution = 33; ///< samples per side, 2 to 4097 (clamped)
    glm::vec3 size { 100.0f, 20.0f,
        100.0f }; ///< metres before scale: x extent, height of a sample of 1, z extent
    std::string generator = "flat"; ///< used when `heights` does not hold resolution² samples
    int seed = 0; ///< varies the "hills" generator

    const std::vector<float>& heights() const { return heights_; }
    void setHeights(std::vector<float> heights);

    /// The samples in use (from `heights` or the generator), each 0 to 1, resolution² of them.
    std::vector<float> effectiveHeights() const;
    /// The resolution in use, clamped to 2..4097.
    int clampedResolution() const;
    /// The generator's samples (0 to 1), resolution² of them; an unknown name gives the flat field.
    static std::vector<float> generate(std::string_view generatorName, int seed, int resolution);
    static bool isGenerator(std::string_view generatorName);

    bool containsPoint(const glm::vec3& worldPoint) const override;
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    ShapeKey shapeKey() const override;
    glm::vec3 shapeCenter() const override;
    float volume(const glm::vec3& scale) const override;
    bool canBeDynamic() const override { return false; }

    /// True when the world box min..max lies more than `clearance` metres above every sample of
    /// the height field `shape` (one this class made) placed at `pose` under it, or beside the
    /// field altogether; false when in doubt (another shape, a degenerate scale).
    static bool isClearAbove(const btCollisionShape& shape, const btTransform& pose, const glm::vec3& min,
        const glm::vec3& max, float clearance);

    static void reflect(TypeBuilder<TerrainCollider>& t);

private:
    std::vector<float> heights_;
    int revision_ = 0; ///< bumped by setHeights so that a rebuild never compares the samples
};

inline void TerrainCollider::reflect(TypeBuilder<TerrainCollider>& t)
{
    t.name("TerrainCollider").base<Collider>();
    t.field("resolution", &TerrainCollider::resolution);
    t.field("size", &TerrainCollider::size).nonNegative();
    t.property<std::vector<float>>("heights", &TerrainCollider::heights, &TerrainCollider::setHeights);
    t.field("generator", &TerrainCollider::generator);
    t.field("seed", &TerrainCollider::seed);
}

extern template const TypeInfo& TypeRegistry::add<TerrainCollider>();

} // namespace fg
