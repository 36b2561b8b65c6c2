/*
 * Keeps a top-down picture of the world's non-moving meshes for each live Minimap and redraws it
 * when it is too old or no longer fits the map. init() must succeed before render() does anything.
 * Each render() call pairs maps with pictures by handle, has draw() refresh the due ones, and
 * frees those whose map is gone. draw() renders into an offscreen framebuffer and then copies the
 * result to a second texture, `shown`. picture() finds a map's entry once it has been drawn.
 * Creating, drawing and freeing pictures all need the GL context current.
 */
#include "platform/gl/MinimapRenderer.h"

#include "platform/core/Engine.h"
#include "platform/gl/GlTexture.h"
#include "platform/gl/GpuMesh.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/Minimap.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace fg {

namespace {

// The picture reaches this far beyond the range, so that the turned map (whose corners are
// sqrt(2) ranges out) still finds ground under every corner after its middle has moved by up to
// kRedrawShift ranges from the picture's: sqrt(2) + 0.3 < 1.8.
constexpr float kCover = 1.8f;
constexpr float kRedrawShift = 0.3f;
// Heights the top-down view holds, metres.
constexpr float kLowest = -500.0f;
constexpr float kHighest = 4000.0f;

// Flat light from high in the south-west: enough shape to read the hills, no shadows or fog.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec2 uUvOffset;
uniform vec2 uUvScale;
out vec3 vColor;
out vec2 vUv;
out float vLight;
void main() {
    vec3 normal = normalize(uNormalMatrix * aNormal);
    vLight = 0.6 + 0.4 * max(dot(normal, normalize(vec3(-0.3, 1.0, -0.4))), 0.0);
    vColor = aColor;
    vUv = aUv * uUvScale + uUvOffset;
    gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

// The output is opaque whatever uColor's alpha: draw() skips materials below half alpha and turns
// blending off.
constexpr const char* kFragment = R"(
in vec3 vColor;
in vec2 vUv;
in float vLight;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uHasTexture;
out vec4 fragColor;
void main() {
    vec3 base = uColor.rgb * vColor;
    if (uHasTexture > 0.5) {
        base *= texture(uTexture, vUv).rgb;
    }
    fragColor = vec4(base * vLight, 1.0);
}
)";

} // namespace

MinimapRenderer::~MinimapRenderer()
{
    clear();
}

// Returns an empty string on success, otherwise the build's error text. The uniform locations
// belong to the built program, so they are fetched after it.
std::string MinimapRenderer::init()
{
    if (std::string e = program_.build("minimap", kVertex, kFragment); !e.empty()) {
        return e;
    }
    viewProj_ = program_.uniform("uViewProj");
    model_ = program_.uniform("uModel");
    normalMatrix_ = program_.uniform("uNormalMatrix");
    colour_ = program_.uniform("uColor");
    texture_ = program_.uniform("uTexture");
    hasTexture_ = program_.uniform("uHasTexture");
    uvOffset_ = program_.uniform("uUvOffset");
    uvScale_ = program_.uniform("uUvScale");
    return {};
}

// draw() creates the four objects together, so a non-zero fbo stands for all of them. Zeroing the
// names makes a second call harmless and lets draw() create them anew.
void MinimapRenderer::release(Picture& picture)
{
    if (picture.fbo != 0) {
        glDeleteFramebuffers(1, &picture.fbo);
        glDeleteTextures(1, &picture.color);
        glDeleteTextures(1, &picture.shown);
        glDeleteRenderbuffers(1, &picture.depth);
    }
    picture.fbo = picture.color = picture.shown = picture.depth = 0;
}

void MinimapRenderer::clear()
{
    for (Picture& p : pictures_) {
        release(p);
    }
    pictures_.clear();
}

// Null for a map whose picture has not been drawn yet, which a negative drawnAt marks. The pointer
// leads into pictures_, so do not keep it across render() or clear().
const MinimapRenderer::Picture* MinimapRenderer::picture(const Minimap& map) const
{
    for (const Picture& p : pictures_) {
        if (p.map == map.handle() && p.drawnAt >= 0.0) {
            return &p;
        }
    }
    return nullptr;
}

void MinimapRenderer::render(Engine& engine, SceneRenderer& scene, glm::ivec2 windowPixels)
{
    redrawn_ = 0;
    if (!program_.valid()) {
        return;
    }
    // Marks every picture as unclaimed; the loop over live maps claims its own, and what is left
    // is freed at the end.
    for (Picture& p : pictures_) {
        p.seen = false;
    }
    const double now = engine.time().realTime();
    for (Component* c : engine.world().liveOfType(typeOf<Minimap>())) {
        const auto& map = static_cast<const Minimap&>(*c);
        auto it = std::find_if(
            pictures_.begin(), pictures_.end(), [&](const Picture& p) { return p.map == map.handle(); });
        if (it == pictures_.end()) {
            pictures_.push_back({ map.handle() });
            // Looked up again because push_back may have invalidated the old iterator.
            it = pictures_.end() - 1;
        }
        Picture& picture = *it;
        // Set before the skip below, so a map that is fixed or has no centre yet keeps its entry.
        picture.seen = true;
        if (map.fixed || !map.hasCentre()) {
            continue;
        }
        // Must match the fallback in draw(): halfSize is compared exactly below, and a different
        // value would force a redraw on every call.
        const float range = std::isfinite(map.range) && map.range > 0.0f ? map.range : 1.0f;
        const glm::vec2 middle(map.centre().x, map.centre().z);
        // With range 100 the picture reaches 180 from its centre and is redrawn once the middle
        // has moved more than 30: a corner 141 out is then at most 171 away. A refresh time of
        // zero or less redraws on every call.
        const bool due = picture.drawnAt < 0.0 || now - picture.drawnAt >= std::max(map.refreshSeconds, 0.0f)
            || glm::length(middle - picture.centre) > kRedrawShift * range
            || picture.halfSize != range * kCover;
        if (due) {
            draw(engine, scene, picture, map);
            picture.drawnAt = now;
            ++redrawn_;
        }
    }
    // The GL objects are freed while the entries still hold their names; only then are the entries
    // erased.
    for (Picture& p : pictures_) {
        if (!p.seen) {
            release(p);
        }
    }
    std::erase_if(pictures_, [](const Picture& p) { return !p.seen; });
    // draw() leaves its own framebuffer, viewport and depth test set, so the window's are put
    // back, which is needed only if something was drawn.
    if (redrawn_ > 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowPixels.x, windowPixels.y);
        glDisable(GL_DEPTH_TEST);
    }
}

void MinimapRenderer::draw(Engine& engine, SceneRenderer& scene, Picture& picture, const Minimap& map)
{
    // The GL objects are made at the first draw and reused, as the picture's pixel size is fixed
    // whatever the range.
    if (picture.fbo == 0) {
        glGenFramebuffers(1, &picture.fbo);
        glGenTextures(1, &picture.color);
        glGenRenderbuffers(1, &picture.depth);
        glBindTexture(GL_TEXTURE_2D, picture.color);
        glTexImage2D(
            GL_TEXTURE_2D, 0, GL_RGBA8, kPictureSize, kPictureSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        // Holds the finished copy. It is not attached to the framebuffer, so drawing a new picture
        // does not touch it until the copy at the end.
        glGenTextures(1, &picture.shown);
        glBindTexture(GL_TEXTURE_2D, picture.shown);
        glTexImage2D(
            GL_TEXTURE_2D, 0, GL_RGBA8, kPictureSize, kPictureSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, picture.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kPictureSize, kPictureSize);
        glBindFramebuffer(GL_FRAMEBUFFER, picture.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, picture.depth);
    }
    const float range = std::isfinite(map.range) && map.range > 0.0f ? map.range : 1.0f;
    // The second component holds world z, here and wherever picture.centre.y is used.
    picture.centre = glm::vec2(map.centre().x, map.centre().z);
    picture.halfSize = range * kCover;

    glBindFramebuffer(GL_FRAMEBUFFER, picture.fbo);
    glViewport(0, 0, kPictureSize, kPictureSize);
    // The scissor test and the depth mask also affect glClear, so both are set before it.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE); // seen from below the mirror of the usual view: both faces count
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClearColor(0.16f, 0.32f, 0.5f, 1.0f); // beyond the world: open sea
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // World x and z straight onto the picture (north up), height into depth (higher is nearer).
    const float s = picture.halfSize;
    const float span = kHighest - kLowest;
    const float pixel = 2.0f * s / static_cast<float>(kPictureSize); // metres across
    // The columns send world x to clip x, height to depth and world z to clip y; w stays 1, so
    // there is no perspective. Height -500 lands at depth 1 and height 4000 at -1.
    glm::mat4 viewProj(0.0f);
    viewProj[0] = glm::vec4(1.0f / s, 0.0f, 0.0f, 0.0f);
    viewProj[1] = glm::vec4(0.0f, 0.0f, -2.0f / span, 0.0f);
    viewProj[2] = glm::vec4(0.0f, 1.0f / s, 0.0f, 0.0f);
    viewProj[3] = glm::vec4(-picture.centre.x / s, -picture.centre.y / s, 1.0f + 2.0f * kLowest / span, 1.0f);

    program_.use();
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(texture_, 0);
    // Starts again for each picture, so after several redraws it holds the count of the last one.
    meshesDrawn_ = 0;
    for (Component* c : engine.world().liveOfType(typeOf<MeshRenderer>())) {
        auto& renderer = static_cast<MeshRenderer&>(*c);
        if (renderer.object().getComponentInParent<Rigidbody>()) {
            continue; // moves: it would be left behind in a picture kept for several frames
        }
        const Material* material = renderer.drawMaterial();
        if (material && material->color.w < 0.5f) {
            continue; // shadows, glass and glows
        }
        const GpuMesh* mesh = scene.meshFor(renderer);
        if (!mesh || mesh->empty()) {
            continue;
        }
        const Transform& t = renderer.transform();
        const glm::vec3 scale = t.lossyScale();
        const glm::mat4 model
            = glm::scale(glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()), scale);
        // The bounding sphere in world space. Taking the largest absolute scale keeps every vertex
        // inside it under uneven or mirrored scaling.
        const glm::vec3 centre = glm::vec3(model * glm::vec4(mesh->boundsCentre(), 1.0f));
        const float radius
            = mesh->boundsRadius() * std::max({ std::abs(scale.x), std::abs(scale.y), std::abs(scale.z) });
        // Compares x and z with the picture's square, widened by the radius; height plays no part.
        if (std::abs(centre.x - picture.centre.x) > s + radius
            || std::abs(centre.z - picture.centre.y) > s + radius) {
            continue;
        }
        if (2.0f * radius < pixel) {
            continue; // smaller than a pixel of the picture: a draw call for nothing to see
        }
        glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(model));
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling;
        // the shader restores their length.
        glUniformMatrix3fv(
            normalMatrix_, 1, GL_FALSE, glm::value_ptr(glm::inverseTranspose(glm::mat3(model))));
        const Color colour = material ? material->color : Color(0.7f, 0.7f, 0.7f, 1.0f);
        glUniform4fv(colour_, 1, glm::value_ptr(colour));
        const GlTexture* texture = material ? scene.textureFor(material->texture) : nullptr;
        // Without a texture the offset and scale keep the previous mesh's values, which does not
        // show because the fragment shader then ignores vUv.
        if (texture) {
            texture->bind(0);
            glUniform2fv(uvOffset_, 1, glm::value_ptr(material->textureOffset));
            glUniform2fv(uvScale_, 1, glm::value_ptr(material->textureScale));
        }
        // Set for each mesh, since a uniform keeps its value from one draw call to the next.
        glUniform1f(hasTexture_, texture ? 1.0f : 0.0f);
        mesh->draw();
        ++meshesDrawn_;
    }
    glBindTexture(GL_TEXTURE_2D, picture.shown);
    // Reads from the bound framebuffer, so it must run before render() binds the window's again.
    // `shown` thus goes from one complete picture to the next.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, kPictureSize, kPictureSize);
}

} // namespace fg
