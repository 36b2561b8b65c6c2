/*
 * Turns a square grid of 0 to 1 samples, stored or generated, into a Bullet height field, and
 * answers quick clearance queries against it. makeShape takes the samples from effectiveHeights,
 * turns them into metres and hands them to a shape that owns them, along with coarse block maxima.
 * isClearAbove later maps a world box into that shape's grid and compares its underside with the
 * highest sample nearby. Its shortcuts err towards false, so true can be relied on to mean clear.
 */
#include "platform/physics/TerrainCollider.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace fg {

namespace {

// Floor in metres that keeps the cell spacing and the field's height above zero when a size is 0.
constexpr float kMinExtent = 1e-3f;

// Index of cell (x, z) in a row-major grid `width` cells wide (all non-negative).
std::size_t cellIndex(int x, int z, int width)
{
    return static_cast<std::size_t>(z) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

// Bullet reads the samples through a pointer: the shape keeps them alive beside it.
struct HeightSamples {
    std::vector<float> samples;
};

// Bases are built in the order listed, so the samples must come first: Bullet's constructor is
// given their address. As an ordinary member the vector would not exist yet at that point.
class OwnedHeightfield : private HeightSamples, public btHeightfieldTerrainShape {
public:
    OwnedHeightfield(int resolution, std::vector<float> metres, float maxHeight)
        : HeightSamples { std::move(metres) }
        , btHeightfieldTerrainShape(resolution, resolution, samples.data(), 0.0f, maxHeight, 1, false)
        , resolution_(resolution)
        , blocks_((resolution + kBlock - 1) / kBlock)
        , blockMax_(static_cast<std::size_t>(blocks_) * static_cast<std::size_t>(blocks_), 0.0f)
    {
        // Records the highest sample of each 8 by 8 block. The block count rounds up, so
        // resolution 33 gives 5 blocks a side, the last holding only sample 32.
        for (int z = 0; z < resolution; ++z) {
            for (int x = 0; x < resolution; ++x) {
                float& top = blockMax_[cellIndex(x / kBlock, z / kBlock, blocks_)];
                top = std::max(top, samples[cellIndex(x, z, resolution)]);
            }
        }
    }

    // The highest sample, metres as stored (0 to the field's height), of the samples x0..x1 by
    // z0..z1 (clamped to the grid); nothing when that range misses the grid.
    std::optional<float> highestIn(int x0, int x1, int z0, int z1) const
    {
        x0 = std::max(x0, 0);
        z0 = std::max(z0, 0);
        x1 = std::min(x1, resolution_ - 1);
        z1 = std::min(z1, resolution_ - 1);
        if (x0 > x1 || z0 > z1) {
            return std::nullopt;
        }
        float top = 0.0f;
        // Ranges of up to 64 samples are read one by one, which gives the exact maximum at a
        // bounded cost.
        if ((x1 - x0 + 1) * (z1 - z0 + 1) <= kBlock * kBlock) {
            for (int z = z0; z <= z1; ++z) {
                for (int x = x0; x <= x1; ++x) {
                    top = std::max(top, samples[cellIndex(x, z, resolution_)]);
                }
            }
            return top;
        }
        // Larger ranges read whole blocks, so samples outside the range can count too: columns 7
        // to 16 use blocks 0 to 2, samples 0 to 23. The result may be too high but never too low,
        // which isClearAbove depends on.
        for (int bz = z0 / kBlock; bz <= z1 / kBlock; ++bz) {
            for (int bx = x0 / kBlock; bx <= x1 / kBlock; ++bx) {
                top = std::max(top, blockMax_[cellIndex(bx, bz, blocks_)]);
            }
        }
        return top;
    }

    int resolution() const { return resolution_; }
    float middle() const { return m_localOrigin.getY(); }

private:
    static constexpr int kBlock = 8; // samples per side of a block whose highest sample is kept
    int resolution_;
    int blocks_;
    std::vector<float> blockMax_;
};

std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed)
{
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

float lattice(int x, int y, std::uint32_t seed)
{
    // Keeps 24 bits because a float holds every such integer exactly; the quotient runs from 0 to
    // 1, both included.
    return static_cast<float>(
               hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) & 0xffffffu)
        / static_cast<float>(0xffffffu);
}

float smooth(float t)
{
    // The slope is zero at t = 0 and t = 1, so neighbouring noise cells meet without a crease.
    return t * t * (3.0f - 2.0f * t);
}

// Value noise at (u, v) in lattice cells, 0 to 1.
float valueNoise(float u, float v, std::uint32_t seed)
{
    // floor rather than a plain cast, so that negative coordinates also give a fraction from 0 to
    // 1.
    const int x0 = static_cast<int>(std::floor(u));
    const int y0 = static_cast<int>(std::floor(v));
    const float fx = smooth(u - static_cast<float>(x0));
    const float fy = smooth(v - static_cast<float>(y0));
    const float a = lattice(x0, y0, seed);
    const float b = lattice(x0 + 1, y0, seed);
    const float c = lattice(x0, y0 + 1, seed);
    const float d = lattice(x0 + 1, y0 + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

} // namespace

void TerrainCollider::setHeights(std::vector<float> heights)
{
    heights_ = std::move(heights);
    ++revision_;
}

int TerrainCollider::clampedResolution() const
{
    return std::clamp(resolution, kMinResolution, kMaxResolution);
}

bool TerrainCollider::isGenerator(std::string_view generatorName)
{
    return generatorName == "flat" || generatorName == "hills";
}

std::vector<float> TerrainCollider::generate(std::string_view generatorName, int seed, int resolution)
{
    resolution = std::clamp(resolution, kMinResolution, kMaxResolution);
    std::vector<float> out(static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution), 0.0f);
    if (generatorName != "hills") {
        return out;
    }
    // Four octaves over the whole field, the coarsest with four cells across it.
    const auto s = static_cast<std::uint32_t>(seed);
    // At least 1 thanks to the clamp above, so the divisions below are defined.
    const float last = static_cast<float>(resolution - 1);
    for (int z = 0; z < resolution; ++z) {
        for (int x = 0; x < resolution; ++x) {
            const float u = static_cast<float>(x) / last * 4.0f;
            const float v = static_cast<float>(z) / last * 4.0f;
            float sum = 0.0f;
            float amplitude = 0.5f;
            float frequency = 1.0f;
            float total = 0.0f;
            for (int octave = 0; octave < 4; ++octave) {
                // Each octave doubles the frequency and halves the weight, and its own seed gives
                // it a separate lattice.
                sum += amplitude
                    * valueNoise(u * frequency, v * frequency, s + static_cast<std::uint32_t>(octave));
                total += amplitude;
                amplitude *= 0.5f;
                frequency *= 2.0f;
            }
            // The weights add up to 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375; dividing by that
            // restores the full 0 to 1 range.
            out[static_cast<std::size_t>(z) * static_cast<std::size_t>(resolution)
                + static_cast<std::size_t>(x)]
                = std::clamp(sum / total, 0.0f, 1.0f);
        }
    }
    return out;
}

std::vector<float> TerrainCollider::effectiveHeights() const
{
    const int res = clampedResolution();
    const std::size_t count = static_cast<std::size_t>(res) * static_cast<std::size_t>(res);
    if (heights_.size() == count) {
        std::vector<float> out(heights_);
        for (float& h : out) {
            // NaN would pass through clamp unchanged, so non-finite samples become 0 first; this
            // includes infinity, which does not become 1.
            h = std::isfinite(h) ? std::clamp(h, 0.0f, 1.0f) : 0.0f;
        }
        return out;
    }
    return generate(generator, seed, res);
}

Collider::ShapeKey TerrainCollider::shapeKey() const
{
    // The revision stands in for the sample values. The generator's hash is cut to 16 bits, which
    // a float holds exactly.
    return { static_cast<float>(resolution), size.x, size.y, size.z, static_cast<float>(seed),
        static_cast<float>(revision_), static_cast<float>(std::hash<std::string> {}(generator)&0xffffu),
        static_cast<float>(heights_.size()) };
}

// The height floor must match the one in makeShape, or the shape would sit off its corner origin.
glm::vec3 TerrainCollider::shapeCenter() const
{
    // Bullet centres a height field on its bounds; heights run from 0 to size.y.
    return glm::vec3(size.x, std::max(size.y, kMinExtent), size.z) * 0.5f;
}

bool TerrainCollider::containsPoint(const glm::vec3&) const
{
    // A height field is a surface with no inside, hence also the zero volume.
    return false;
}

float TerrainCollider::volume(const glm::vec3&) const
{
    return 0.0f;
}

std::unique_ptr<btCollisionShape> TerrainCollider::makeShape(const glm::vec3& scale) const
{
    const int res = clampedResolution();
    const std::size_t count = static_cast<std::size_t>(res) * static_cast<std::size_t>(res);
    // Empty heights are the normal way to ask for the generator, so only a wrong non-zero count is
    // reported.
    if (!heights_.empty() && heights_.size() != count) {
        Log::warning("TerrainCollider on " + object().path() + ": heights holds "
            + std::to_string(heights_.size()) + " samples, resolution " + std::to_string(res) + " needs "
            + std::to_string(count) + "; using the generator");
    }
    if (heights_.size() != count && !isGenerator(generator)) {
        Log::warning("TerrainCollider on " + object().path() + ": unknown generator \"" + generator
            + "\"; the terrain is flat");
    }
    const float height = std::max(size.y, kMinExtent);
    std::vector<float> metres = effectiveHeights();
    for (float& h : metres) {
        h *= height;
    }
    auto shape = std::make_unique<OwnedHeightfield>(res, std::move(metres), height);
    const float cells = static_cast<float>(res - 1);
    const glm::vec3 s = glm::abs(scale);
    // Bullet places samples one unit apart, so x and z scale by the cell width: size 100 at
    // resolution 33 gives 100 / 32 = 3.125 metres. The heights are already in metres and take only
    // the object's own y scale.
    shape->setLocalScaling(btVector3(std::max(std::abs(size.x), kMinExtent) / cells * s.x, s.y,
        std::max(std::abs(size.z), kMinExtent) / cells * s.z));
    shape->buildAccelerator();
    return shape;
}

bool TerrainCollider::isClearAbove(const btCollisionShape& shape, const btTransform& pose,
    const glm::vec3& min, const glm::vec3& max, float clearance)
{
    const auto* field = dynamic_cast<const OwnedHeightfield*>(&shape);
    if (!field) {
        return false;
    }
    // The box in the field's own frame: Bullet centres the grid on its bounds, and a sample at
    // (x, z) lies at ((x - (resolution - 1) / 2) * scale.x, (h - middle) * scale.y, ...).
    // Its centre goes into the field's frame; its reach along each of the field's axes is the sum of
    // its half extents projected on that axis.
    const btVector3 center((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, (min.z + max.z) * 0.5f);
    const btVector3 extent((max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f, (max.z - min.z) * 0.5f);
    const btMatrix3x3& r = pose.getBasis();
    const btVector3 localCenter = pose.invXform(center);
    btVector3 reach;
    for (int i = 0; i < 3; ++i) {
        // Column i of the basis is the field's axis i in world space. A box with half extents of 1
        // in x and z, under a field turned 45 degrees about y, reaches 1.414 along the field's x.
        reach[i] = std::abs(r[0][i]) * extent.x() + std::abs(r[1][i]) * extent.y()
            + std::abs(r[2][i]) * extent.z();
    }
    const btVector3 lo = localCenter - reach;
    const btVector3 hi = localCenter + reach;
    const btVector3& scale = field->getLocalScaling();
    // Written as negated comparisons so that NaN is refused along with zero, before the divisions
    // by scale.
    if (!(scale.x() > 0.0f) || !(scale.y() > 0.0f) || !(scale.z() > 0.0f)) {
        return false;
    }
    const float half = static_cast<float>(field->resolution() - 1) * 0.5f;
    // Undoes the centring: at resolution 33 half is 16, so coordinate 6.25 with step 3.125 falls
    // on sample 18.
    auto index = [half](float coordinate, float step) { return coordinate / step + half; };
    // Rounds outwards and adds one sample per side as a margin for rounding: 18.2 to 18.6 reads
    // samples 17 to 20.
    const float x0 = std::floor(index(lo.x(), scale.x())) - 1.0f;
    const float x1 = std::ceil(index(hi.x(), scale.x())) + 1.0f;
    const float z0 = std::floor(index(lo.z(), scale.z())) - 1.0f;
    const float z1 = std::ceil(index(hi.z(), scale.z())) + 1.0f;
    constexpr float kFar = 1.0e8f;
    // Must come before the casts, since converting an out-of-range float to int is undefined. NaN
    // fails these comparisons as well.
    if (!(std::abs(x0) < kFar && std::abs(x1) < kFar && std::abs(z0) < kFar && std::abs(z1) < kFar)
        || !std::isfinite(lo.y())) {
        return false;
    }
    const std::optional<float> top = field->highestIn(
        static_cast<int>(x0), static_cast<int>(x1), static_cast<int>(z0), static_cast<int>(z1));
    if (!top) {
        return true; // beside the grid: no triangle lies under it
    }
    // Stored heights start at 0 while the local frame is centred. With height 20, top 12, scale 1
    // and clearance 0.5, the box must start above (12 - 10) + 0.5 = 2.5.
    return lo.y() > (*top - field->middle()) * scale.y() + clearance;
}

} // namespace fg
