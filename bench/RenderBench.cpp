// CPU side of the renderer: building meshes and moving particles (no GL context needed).
#include "platform/gl/MeshFactory.h"
#include "platform/gl/ParticleSystem.h"
#include "platform/physics/TerrainCollider.h"

#include <benchmark/benchmark.h>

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
