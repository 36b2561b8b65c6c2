#include "platform/physics/TerrainCollider.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fg {

namespace {

constexpr float kMinExtent = 1e-3f;

// Bullet reads the samples through a pointer: the shape keeps them alive beside it.
struct HeightSamples {
    std::vector<float> samples;
};

class OwnedHeightfield : private HeightSamples, public btHeightfieldTerrainShape {
public:
    OwnedHeightfield(int resolution, std::vector<float> metres, float maxHeight)
        : HeightSamples { std::move(metres) }
        , btHeightfieldTerrainShape(resolution, resolution, samples.data(), 0.0f, maxHeight, 1, false)
    {
    }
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
    return static_cast<float>(
               hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) & 0xffffffu)
        / static_cast<float>(0xffffffu);
}

float smooth(float t)
{
    return t * t * (3.0f - 2.0f * t);
}

// Value noise at (u, v) in lattice cells, 0 to 1.
float valueNoise(float u, float v, std::uint32_t seed)
{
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
                sum += amplitude
                    * valueNoise(u * frequency, v * frequency, s + static_cast<std::uint32_t>(octave));
                total += amplitude;
                amplitude *= 0.5f;
                frequency *= 2.0f;
            }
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
            h = std::isfinite(h) ? std::clamp(h, 0.0f, 1.0f) : 0.0f;
        }
        return out;
    }
    return generate(generator, seed, res);
}

Collider::ShapeKey TerrainCollider::shapeKey() const
{
    return { static_cast<float>(resolution), size.x, size.y, size.z, static_cast<float>(seed),
        static_cast<float>(revision_), static_cast<float>(std::hash<std::string> {}(generator)&0xffffu),
        static_cast<float>(heights_.size()) };
}

glm::vec3 TerrainCollider::shapeCenter() const
{
    // Bullet centres a height field on its bounds; heights run from 0 to size.y.
    return glm::vec3(size.x, std::max(size.y, kMinExtent), size.z) * 0.5f;
}

bool TerrainCollider::containsPoint(const glm::vec3&) const
{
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
    shape->setLocalScaling(btVector3(std::max(std::abs(size.x), kMinExtent) / cells * s.x, s.y,
        std::max(std::abs(size.z), kMinExtent) / cells * s.z));
    shape->buildAccelerator();
    return shape;
}

} // namespace fg
