// The 3D renderer's per-pixel work, one piece at a time, in a hidden 1280 x 720 window: one
// iteration draws a frame of that piece alone and waits for the picture (glFinish).
//   - Sky: the sky over the whole window, looking at the horizon with the sun in view.
//   - Water: a sea surface under the lower two thirds, waves and the sun's glint, and the sky.
//   - Particles: 300 overlapping smoke puffs of 6-20 m in front of the eye, over the sky.
//   - Meshes: 400 untextured boxes lit per vertex in a field ahead, over the sky (per-draw
//     uniforms and the vertex-lit program's pixels).
//   - Mixed meshes: the same boxes of many sizes, a third textured and a third lit per pixel, so
//     that the drawing order switches programs (the main thread's time per draw).
// Needs a display (run it under xvfb-run; LP_NUM_THREADS=1 gives steadier figures with Mesa's
// software renderer). Skipped without one.

#include "platform/gl/GlRenderer.h"
#include "platform/gl/GlTexture.h"
#include "platform/gl/GpuMesh.h"
#include "platform/gl/MeshFactory.h"
#include "platform/render/Camera.h"

#if FG_HAS_WINDOW
#include "platform/window/SdlWindow.h"
#endif

#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <vector>

namespace {

#if FG_HAS_WINDOW
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

enum Piece { kSky, kWater, kParticles, kMeshes, kMixedMeshes };

void BM_RendererPiece(benchmark::State& state)
{
    fg::WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    settings.hidden = true;
    std::string error;
    std::unique_ptr<fg::SdlWindow> window = fg::SdlWindow::open(settings, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto renderer = std::make_unique<fg::GlRenderer>();
    if (std::string e = renderer->init(); !e.empty()) {
        state.SkipWithError(e.c_str());
        return;
    }
    const auto piece = static_cast<Piece>(state.range(0));
    fg::RenderView view;
    const glm::vec3 forward = glm::normalize(glm::vec3(0.0f, piece == kWater ? -0.2f : 0.05f, 1.0f));
    view.position = { 0.0f, 40.0f, 0.0f };
    view.view = fg::Camera::viewFrom(view.position, glm::quatLookAtLH(forward, glm::vec3(0.0f, 1.0f, 0.0f)));
    view.farPlane = 3000.0f;
    view.projection
        = glm::perspective(glm::radians(60.0f), static_cast<float>(kWidth) / kHeight, 0.3f, 3000.0f);
    fg::SceneLighting lighting;
    lighting.sunDirection = glm::normalize(glm::vec3(0.2f, 0.3f, 1.0f));

    std::vector<std::unique_ptr<fg::GpuMesh>> meshes;
    std::vector<fg::DrawItem> items;
    std::vector<fg::ParticleSystem::Particle> particles;
    auto texture = std::make_unique<fg::GlTexture>();
    texture->upload(fg::TextureImage(64, 64));
    if (piece == kWater) {
        meshes.push_back(std::make_unique<fg::GpuMesh>());
        meshes.back()->upload(fg::MeshFactory::plane(10));
        fg::DrawItem sea;
        sea.mesh = meshes.back().get();
        sea.model = glm::scale(glm::mat4(1.0f), { 600.0f, 1.0f, 600.0f });
        sea.color = { 0.3f, 0.5f, 0.6f, 0.95f };
        sea.waves = 0.35f;
        sea.shininess = 80.0f;
        sea.radius = 4300.0f;
        items.push_back(sea);
    } else if (piece == kMeshes || piece == kMixedMeshes) {
        meshes.push_back(std::make_unique<fg::GpuMesh>());
        meshes.back()->upload(fg::MeshFactory::box());
        renderer->setPerPixelLighting(piece == kMixedMeshes);
        for (int i = 0; i < 400; ++i) {
            fg::DrawItem box;
            box.mesh = meshes.back().get();
            const glm::vec3 at(static_cast<float>(i % 20 - 10) * 12.0f, 35.0f + static_cast<float>(i % 7),
                60.0f + static_cast<float>(i / 20) * 15.0f);
            box.model = glm::scale(glm::translate(glm::mat4(1.0f), at), { 6.0f, 4.0f, 6.0f });
            box.color = { 0.4f + 0.001f * static_cast<float>(i), 0.5f, 0.3f, 1.0f };
            box.radius = 5.0f;
            box.detailLevel = 1;
            if (piece == kMixedMeshes) {
                box.radius = 1.0f + static_cast<float>(i * 7 % 50);
                box.texture = i % 3 == 0 ? texture.get() : nullptr;
                box.detailLevel = i % 3 == 1 ? 0 : 1;
            }
            items.push_back(box);
        }
    } else if (piece == kParticles) {
        for (int i = 0; i < 300; ++i) {
            fg::ParticleSystem::Particle p;
            p.position = { static_cast<float>(i % 15 - 7) * 4.0f,
                40.0f + static_cast<float>(i % 11 - 5) * 2.0f, 40.0f + static_cast<float>(i % 13) * 3.0f };
            p.startSize = p.endSize = 6.0f + static_cast<float>(i % 8) * 2.0f;
            p.startColor = p.endColor = { 0.4f, 0.4f, 0.4f, 0.5f };
            particles.push_back(p);
        }
    }
    for (auto _ : state) {
        std::vector<fg::DrawItem> frame = items;
        renderer->beginScene({ kWidth, kHeight }, 1.0f);
        renderer->drawScene(view, lighting, frame, 2.0f);
        renderer->drawParticles(view, particles);
        renderer->endScene();
        glFinish();
    }
    static constexpr const char* kNames[] = { "sky", "water", "particles", "meshes", "mixed meshes" };
    state.SetLabel(kNames[state.range(0)]);
    meshes.clear();
    texture.reset();
    renderer.reset();
}
BENCHMARK(BM_RendererPiece)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
#endif

} // namespace

BENCHMARK_MAIN();
