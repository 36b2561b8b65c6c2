#include "platform/gl/GlRenderer.h"
#include "PictureChecks.h"
#include "platform/gl/GpuMesh.h"
#include "platform/gl/MeshFactory.h"
#include "platform/render/Camera.h"
#include "platform/window/Screenshot.h"
#include "platform/window/SdlWindow.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

// The renderer's pictures against the same light worked out here, pixel by pixel: the sky's
// gradient, haze and sun, a particle's soft disc and the water's sun glint. The renderer may
// work them out any way it likes (per vertex, in pieces, with cheaper maths) as long as the
// picture stays within a level or two of these.

namespace fg {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

struct Rgb8 {
    int r = 0;
    int g = 0;
    int b = 0;
};

int toLevel(float v)
{
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

Rgb8 toLevels(const glm::vec3& c)
{
    return { toLevel(c.x), toLevel(c.y), toLevel(c.z) };
}

int maxDifference(const Rgb8& a, const Rgb8& b)
{
    return std::max({ std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b) });
}

// The sky seen in direction `dir` (unit): the gradient from horizon to zenith, a haze below the
// horizon, the sun's disc and its broad glow.
glm::vec3 skyColour(const glm::vec3& dir, const SceneLighting& l)
{
    const float up = dir.y;
    const glm::vec3 sky = glm::mix(l.skyHorizon, l.skyTop, std::pow(std::clamp(up, 0.0f, 1.0f), 0.6f));
    glm::vec3 colour
        = up >= 0.0f ? sky : glm::mix(l.skyHorizon, l.groundHaze, std::clamp(-up * 4.0f, 0.0f, 1.0f));
    const float s = std::max(glm::dot(dir, glm::normalize(l.sunDirection)), 0.0f);
    colour += l.sunColor * (std::pow(s, 600.0f) * 1.5f + std::pow(s, 12.0f) * 0.18f);
    return colour;
}

// A view from `eye` looking along `forward`, as the game's cameras make it.
RenderView viewFrom(const glm::vec3& eye, const glm::vec3& forward, float fovDegrees)
{
    RenderView view;
    const glm::quat rotation = glm::quatLookAtLH(glm::normalize(forward), glm::vec3(0.0f, 1.0f, 0.0f));
    view.view = Camera::viewFrom(eye, rotation);
    view.nearPlane = 0.3f;
    view.farPlane = 2000.0f;
    view.projection = glm::perspective(
        glm::radians(fovDegrees), static_cast<float>(kWidth) / kHeight, view.nearPlane, view.farPlane);
    view.position = eye;
    return view;
}

// The pixel's centre in normalised device coordinates (x right, y up; image row 0 at the top).
glm::vec2 ndcOf(int x, int row)
{
    return { (static_cast<float>(x) + 0.5f) / kWidth * 2.0f - 1.0f,
        1.0f - (static_cast<float>(row) + 0.5f) / kHeight * 2.0f };
}

// The world direction through a pixel.
glm::vec3 rayThrough(const RenderView& view, int x, int row)
{
    const glm::mat4 inverse = glm::inverse(view.viewProjection());
    const glm::vec2 p = ndcOf(x, row);
    const glm::vec4 far = inverse * glm::vec4(p, 1.0f, 1.0f);
    const glm::vec4 near = inverse * glm::vec4(p, -1.0f, 1.0f);
    return glm::normalize(glm::vec3(far) / far.w - glm::vec3(near) / near.w);
}

Rgb8 pixel(const TextureImage& image, int x, int row)
{
    return { image.at(x, row, 0), image.at(x, row, 1), image.at(x, row, 2) };
}

class GlRendererPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.vsync = false;
        settings.hidden = true;
        std::string error;
        window = SdlWindow::open(settings, error);
        if (!window && error.rfind("no display", 0) == 0) {
            GTEST_SKIP() << error;
        }
        ASSERT_TRUE(window) << error;
        test::pinGlDriver();
        ASSERT_EQ(window->drawableSize(), glm::ivec2(kWidth, kHeight));
        renderer = std::make_unique<GlRenderer>();
        ASSERT_EQ(renderer->init(), "");
    }

    void TearDown() override
    {
        meshes.clear();
        renderer.reset();
    }

    // Draws `items`, the sky and `particles` at full resolution and reads the picture back.
    TextureImage draw(const RenderView& view, const SceneLighting& lighting, std::vector<DrawItem> items,
        const std::vector<ParticleSystem::Particle>& particles = {})
    {
        renderer->beginScene({ kWidth, kHeight }, 1.0f);
        renderer->drawScene(view, lighting, items, 3.0f);
        renderer->drawParticles(view, particles);
        renderer->endScene();
        return Screenshot::capture({ kWidth, kHeight });
    }

    const GpuMesh* upload(const MeshData& data)
    {
        meshes.push_back(std::make_unique<GpuMesh>());
        meshes.back()->upload(data);
        return meshes.back().get();
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::vector<std::unique_ptr<GpuMesh>> meshes;
};

struct SkyCase {
    const char* name;
    glm::vec3 forward;
    float fov; ///< degrees; a narrow one spreads the sun's disc over many pixels
    glm::vec3 sunDirection;
    glm::vec3 sunColor;
    glm::vec3 skyTop;
    glm::vec3 skyHorizon;
    glm::vec3 groundHaze;
};

class SkyPicture : public GlRendererPicture, public ::testing::WithParamInterface<SkyCase> { };

// Every pixel of the sky, from the haze below the horizon through the steep part of the gradient
// just above it to high up, the sun's disc and its glow, is the colour worked out for its
// direction.
TEST_P(SkyPicture, EveryPixelIsTheColourOfItsDirection)
{
    const SkyCase& c = GetParam();
    SceneLighting lighting;
    lighting.sunDirection = c.sunDirection;
    lighting.sunColor = c.sunColor;
    lighting.skyTop = c.skyTop;
    lighting.skyHorizon = c.skyHorizon;
    lighting.groundHaze = c.groundHaze;
    const RenderView view = viewFrom({ 0.0f, 50.0f, 0.0f }, c.forward, c.fov);
    const TextureImage picture = draw(view, lighting, {});
    int worst = 0;
    int worstX = 0;
    int worstRow = 0;
    int off = 0;
    for (int row = 0; row < kHeight; ++row) {
        for (int x = 0; x < kWidth; ++x) {
            const int d = maxDifference(
                pixel(picture, x, row), toLevels(skyColour(rayThrough(view, x, row), lighting)));
            off += d > 1 ? 1 : 0;
            if (d > worst) {
                worst = d;
                worstX = x;
                worstRow = row;
            }
        }
    }
    EXPECT_LE(worst, 2) << "at " << worstX << ", " << worstRow;
    EXPECT_LT(off, kWidth * kHeight / 100) << "pixels more than a level off";
}

INSTANTIATE_TEST_SUITE_P(Skies, SkyPicture,
    ::testing::Values(
        // Noon: looking level at the horizon, the sun high behind.
        SkyCase { "noon_horizon", { 0.0f, 0.0f, 1.0f }, 60.0f, { 0.35f, 0.8f, -0.45f },
            { 1.0f, 0.95f, 0.85f }, { 0.22f, 0.45f, 0.82f }, { 0.70f, 0.82f, 0.95f },
            { 0.55f, 0.60f, 0.62f } },
        // Dawn: into a low red sun, its disc wide on a narrow view.
        SkyCase { "dawn_sun", { 0.0f, 0.1f, 1.0f }, 12.0f, { 0.0f, 0.1f, 1.0f }, { 1.3f, 0.7f, 0.4f },
            { 0.25f, 0.3f, 0.55f }, { 0.95f, 0.6f, 0.45f }, { 0.45f, 0.4f, 0.42f } },
        // Dusk: the sun's glow beside the view, looking a little up.
        SkyCase { "dusk_glow", { 0.3f, 0.25f, 1.0f }, 60.0f, { -0.2f, 0.15f, 1.0f }, { 1.0f, 0.55f, 0.3f },
            { 0.12f, 0.14f, 0.35f }, { 0.85f, 0.45f, 0.35f }, { 0.3f, 0.25f, 0.3f } },
        // Night: a dim moon, looking up steeply.
        SkyCase { "night_up", { 0.0f, 1.0f, 0.4f }, 60.0f, { 0.3f, 0.6f, 0.5f }, { 0.15f, 0.17f, 0.25f },
            { 0.01f, 0.02f, 0.06f }, { 0.05f, 0.07f, 0.14f }, { 0.03f, 0.04f, 0.06f } }),
    [](const ::testing::TestParamInfo<SkyCase>& info) { return std::string(info.param.name); });

// A particle is a soft disc: its colour blended in by alpha * (1 - r²)², r the distance from
// its centre in half-widths; outside the disc the picture is exactly as without it.
TEST_F(GlRendererPicture, AParticleIsASoftDiscAndLeavesItsCornersAlone)
{
    const SceneLighting lighting;
    const RenderView view = viewFrom({ 0.0f, 50.0f, 0.0f }, { 0.0f, 0.0f, 1.0f }, 60.0f);
    const TextureImage sky = draw(view, lighting, {});
    std::vector<ParticleSystem::Particle> particles(2);
    particles[0].position = { -3.0f, 50.0f, 20.0f };
    particles[0].startSize = particles[0].endSize = 8.0f;
    particles[0].startColor = particles[0].endColor = { 0.9f, 0.3f, 0.1f, 0.8f };
    particles[1].position = { 5.0f, 51.0f, 25.0f };
    particles[1].startSize = particles[1].endSize = 6.0f;
    particles[1].startColor = particles[1].endColor = { 0.6f, 0.5f, 0.2f, 0.7f };
    particles[1].additive = true;
    const TextureImage picture = draw(view, lighting, {}, particles);

    const glm::mat4 viewProjection = view.viewProjection();
    std::vector<glm::vec3> centres; // x, y in NDC, half-width in NDC
    for (const ParticleSystem::Particle& p : particles) {
        const glm::vec4 clip = viewProjection * glm::vec4(p.position, 1.0f);
        const glm::vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
        const glm::vec4 edge = viewProjection * glm::vec4(p.position + right * (0.5f * p.size()), 1.0f);
        centres.emplace_back(clip.x / clip.w, clip.y / clip.w, edge.x / edge.w - clip.x / clip.w);
    }
    const float aspect = static_cast<float>(kWidth) / kHeight;
    int inside = 0;
    int worst = 0;
    for (int row = 0; row < kHeight; ++row) {
        for (int x = 0; x < kWidth; ++x) {
            const glm::vec2 p = ndcOf(x, row);
            const Rgb8 back = pixel(sky, x, row);
            glm::vec3 expected(back.r / 255.0f, back.g / 255.0f, back.b / 255.0f);
            bool covered = false;
            for (std::size_t i = 0; i < particles.size(); ++i) {
                const glm::vec3& c = centres[i];
                // The quad is square in the world: its half-height in NDC is the half-width times the aspect.
                const glm::vec2 k((p.x - c.x) / c.z, (p.y - c.y) / (c.z * aspect));
                const float soft = std::max(1.0f - glm::dot(k, k), 0.0f);
                const glm::vec4 colour = particles[i].color();
                const float alpha = colour.w * soft * soft;
                covered = covered || soft > 0.0f;
                expected = particles[i].additive ? expected + glm::vec3(colour) * alpha
                                                 : glm::mix(expected, glm::vec3(colour), alpha);
            }
            const Rgb8 got = pixel(picture, x, row);
            if (!covered) {
                ASSERT_EQ(maxDifference(got, back), 0) << "outside the discs at " << x << ", " << row;
                continue;
            }
            ++inside;
            worst = std::max(worst, maxDifference(got, toLevels(expected)));
        }
    }
    EXPECT_GT(inside, 2000);
    EXPECT_LE(worst, 2);
}

// The water: lit by the sun and the sky, with the sun's glint where the surface mirrors it
// towards the eye and the fog thickening with distance.
TEST_F(GlRendererPicture, TheWaterShowsTheSunsGlintWhereItMirrorsTheSun)
{
    SceneLighting lighting;
    lighting.sunDirection = glm::normalize(glm::vec3(0.1f, 0.35f, 1.0f));
    lighting.sunColor = { 1.1f, 0.95f, 0.8f };
    lighting.fogDensity = 0.002f;
    const RenderView view = viewFrom({ 0.0f, 20.0f, 0.0f }, { 0.0f, -0.25f, 1.0f }, 60.0f);
    DrawItem sea;
    sea.mesh = upload(MeshFactory::plane(8));
    sea.model = glm::scale(glm::translate(glm::mat4(1.0f), { 0.0f, 0.0f, 300.0f }), { 80.0f, 1.0f, 80.0f });
    sea.color = { 0.2f, 0.4f, 0.55f, 1.0f };
    sea.emission = { 0.01f, 0.02f, 0.03f };
    sea.shininess = 80.0f;
    sea.radius = 600.0f;
    const TextureImage picture = draw(view, lighting, { sea });

    const glm::vec3 sun = glm::normalize(lighting.sunDirection);
    int water = 0;
    int glint = 0;
    int worst = 0;
    for (int row = 0; row < kHeight; ++row) {
        for (int x = 0; x < kWidth; ++x) {
            const glm::vec3 ray = rayThrough(view, x, row);
            if (ray.y >= -1e-3f) {
                continue;
            }
            const glm::vec3 at = view.position + ray * (-view.position.y / ray.y);
            if (std::abs(at.x) > 390.0f || std::abs(at.z - 300.0f) > 390.0f) {
                continue; // near the plane's edges a pixel may show the sky
            }
            const glm::vec3 toEye = view.position - at;
            const float distance = glm::length(toEye);
            const glm::vec3 base(sea.color);
            glm::vec3 lit = base * (lighting.skyAmbient + lighting.sunColor * std::max(sun.y, 0.0f));
            const float highlight = std::pow(std::max(glm::normalize(sun + toEye / distance).y, 0.0f), 80.0f);
            lit += lighting.sunColor * highlight * 0.6f + sea.emission;
            const float fog = 1.0f - std::exp(-std::pow(lighting.fogDensity * distance, 2.0f));
            const glm::vec3 expected = glm::mix(lit, lighting.fogColor, fog);
            ++water;
            glint += highlight > 0.5f ? 1 : 0;
            worst = std::max(worst, maxDifference(pixel(picture, x, row), toLevels(expected)));
        }
    }
    EXPECT_GT(water, kWidth * kHeight / 3);
    EXPECT_GT(glint, 20) << "the glint is in the picture";
    EXPECT_LE(worst, 2);

    // Programs built afresh get every value again, not only the ones that changed since.
    ASSERT_EQ(renderer->init(), "");
    EXPECT_EQ(draw(view, lighting, { sea }).pixels, picture.pixels);
}

} // namespace
} // namespace fg
