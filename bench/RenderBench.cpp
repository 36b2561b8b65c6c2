// CPU side of the renderer: building meshes and moving particles (no GL context needed).
#include "platform/gl/MeshFactory.h"
#include "platform/gl/ParticleSystem.h"
#include "platform/gl/StillBatcher.h"
#include "platform/physics/TerrainCollider.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

void BM_TerrainMesh(benchmark::State& state)
{
    const int resolution = static_cast<int>(state.range(0));
    const std::vector<float> heights = fg::TerrainCollider::generate("hills", 1, resolution);
    for (auto _ : state) {
        fg::MeshData mesh = fg::MeshFactory::terrain(heights, resolution, { 2000.0f, 300.0f, 2000.0f });
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.SetLabel(std::to_string(resolution) + " x " + std::to_string(resolution) + " samples");
}
BENCHMARK(BM_TerrainMesh)->Arg(65)->Arg(257)->Unit(benchmark::kMillisecond);

// What the renderer does for a terrain on its first frame: every patch's error at steps 2 and 4,
// then every patch's mesh at full detail (the worst case: all in view), 8 x 8 patches.
void BM_TerrainPatches(benchmark::State& state)
{
    const int resolution = static_cast<int>(state.range(0));
    const std::vector<float> heights = fg::TerrainCollider::generate("hills", 1, resolution);
    const glm::vec3 size(2000.0f, 300.0f, 2000.0f);
    const int cells = resolution - 1;
    constexpr int kCount = 8;
    for (auto _ : state) {
        float deepest = 0.0f;
        for (int j = 0; j < kCount; ++j) {
            for (int i = 0; i < kCount; ++i) {
                const glm::ivec2 from(i * cells / kCount, j * cells / kCount);
                const glm::ivec2 to((i + 1) * cells / kCount, (j + 1) * cells / kCount);
                for (int step : { 2, 4 }) {
                    deepest = std::max(
                        deepest, fg::MeshFactory::terrainError(heights, resolution, size, step, from, to));
                }
                fg::MeshData mesh
                    = fg::MeshFactory::terrainPatch(heights, resolution, size, 1, from, to, deepest);
                benchmark::DoNotOptimize(mesh.vertices.data());
            }
        }
    }
    state.SetLabel(std::to_string(resolution) + " x " + std::to_string(resolution) + " samples");
}
BENCHMARK(BM_TerrainPatches)->Arg(257)->Unit(benchmark::kMillisecond);

// A round primitive at each level of detail: the vertices and triangles a far one saves.
void BM_PrimitiveLevels(benchmark::State& state)
{
    const int detail = static_cast<int>(state.range(0));
    std::size_t triangles = 0;
    for (auto _ : state) {
        triangles = 0;
        for (const char* name : { "sphere", "cylinder", "cone" }) {
            std::optional<fg::MeshData> mesh = fg::MeshFactory::primitive(name, detail);
            triangles += mesh->triangleCount();
            benchmark::DoNotOptimize(mesh->vertices.data());
        }
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_PrimitiveLevels)->Arg(24)->Arg(12)->Arg(6)->Unit(benchmark::kMicrosecond);

void BM_Primitives(benchmark::State& state)
{
    for (auto _ : state) {
        for (const char* name : { "box", "sphere", "cylinder", "capsule", "cone", "plane", "torus" }) {
            std::optional<fg::MeshData> mesh = fg::MeshFactory::primitive(name);
            benchmark::DoNotOptimize(mesh->vertices.data());
        }
    }
}
BENCHMARK(BM_Primitives)->Unit(benchmark::kMicrosecond);

// Merging one cell of still scenery (the CPU side of a group's build): 150 boxes, or 150 cones
// and cylinders at the coarsest level, placed about the cell.
void BM_StillCellMerge(benchmark::State& state)
{
    const bool round = state.range(0) != 0;
    const fg::MeshData box = fg::MeshFactory::box();
    const fg::MeshData cone = *fg::MeshFactory::primitive("cone", 6);
    const fg::MeshData cylinder = *fg::MeshFactory::primitive("cylinder", 6);
    std::size_t vertices = 0;
    for (auto _ : state) {
        fg::MeshData merged;
        merged.vertices.reserve(150 * cylinder.vertices.size());
        merged.indices.reserve(150 * cylinder.indices.size());
        for (int i = 0; i < 150; ++i) {
            const fg::Transform::Pose pose { glm::vec3(static_cast<float>(i % 12) * 20.0f, 0.0f,
                                                 static_cast<float>(i / 12) * 20.0f),
                glm::angleAxis(static_cast<float>(i), glm::vec3(0.0f, 1.0f, 0.0f)),
                glm::vec3(2.0f, 3.0f, 2.0f) };
            const fg::MeshData& part = round ? (i % 2 == 0 ? cone : cylinder) : box;
            fg::StillBatcher::append(
                merged, part, pose, glm::vec3(125.0f, 0.0f, 125.0f), glm::vec3(0.5f, 0.6f, 0.2f));
        }
        vertices = merged.vertices.size();
        benchmark::DoNotOptimize(merged.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_StillCellMerge)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One frame of a busy effects scene: two fires with smoke and a stream of explosions, kept near
// the highest quality's particle budget.
void BM_ParticleFrame(benchmark::State& state)
{
    fg::ParticleSystem particles(6000);
    particles.startEmitter(fg::ParticleEffect::Fire, { 0, 0, 0 }, 200.0f, 2.0f);
    particles.startEmitter(fg::ParticleEffect::Smoke, { 0, 3, 0 }, 40.0f, 2.0f);
    particles.startEmitter(fg::ParticleEffect::Fire, { 50, 0, 0 }, 200.0f, 2.0f);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 10 == 0) {
            particles.burst(fg::ParticleEffect::Explosion, { 0, 10, 0 }, 2.0f);
        }
        particles.update(1.0f / 60.0f);
        benchmark::DoNotOptimize(particles.particles().data());
    }
    state.counters["particles"] = static_cast<double>(particles.particles().size());
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
