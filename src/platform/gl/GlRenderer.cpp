/*
 * Turns a list of draw items and particles into GL calls, keeping shadow copies of GL state so
 * that unchanged programs, textures and uniforms are not sent again. drawScene sorts the items,
 * and drawOne picks a program for each and uploads through `set`. The frame's shared values wait
 * in `frame_` and reach a program when drawOne switches to it. Because the sky, particles and
 * final stretch bind their own programs, useMeshProgram must run before any group of meshes to
 * forget what was bound. beginScene chooses the framebuffer and endScene relies on that choice.
 */
#include "platform/gl/GlRenderer.h"

#include "platform/gl/GlTexture.h"
#include "platform/gl/GpuMesh.h"
#include "platform/gl/ShaderSources.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace fg {

// Needs the GL context still current. Name 0 means never created; `fbo_` stands for all three
// target objects, since resizeTarget creates them together.
GlRenderer::~GlRenderer()
{
    if (fbo_ != 0) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &colorTarget_);
        glDeleteRenderbuffers(1, &depthTarget_);
    }
    if (particleVbo_ != 0) {
        glDeleteBuffers(1, &particleVbo_);
    }
    if (particleVao_ != 0) {
        glDeleteVertexArrays(1, &particleVao_);
    }
    if (emptyVao_ != 0) {
        glDeleteVertexArrays(1, &emptyVao_);
    }
}

// Stops at the first program that fails to build and returns its message; the vertex arrays and
// the particle buffer are then not created.
std::string GlRenderer::init()
{
    // Every program is built here, once, before the first frame needs it.
    const std::string vertex = shaders::kVertexLitVertex;
    const std::string fragment = shaders::kVertexLitFragment;
    // Indexed by Shading, so the order must follow that enum. Entry 1 lights the water per vertex
    // within the mesh sources; entries 2 to 5 are variants of the vertex-lit sources, 5 being
    // textured with fog per pixel.
    const std::array<std::string, kShadingCount> defines = { "", "#define LIGHT_PER_VERTEX\n", "",
        "#define TEXTURED\n", "#define FOG_PER_PIXEL\n", "#define TEXTURED\n#define FOG_PER_PIXEL\n" };
    for (int i = 0; i < kShadingCount; ++i) {
        MeshProgram& p = meshPrograms_[static_cast<std::size_t>(i)];
        // These two share the mesh sources and differ only by their define; the other four use the
        // vertex-lit pair.
        const bool lit = i == kPerPixel || i == kWater;
        const std::string label = i == kPerPixel ? "mesh" : i == kWater ? "water" : "mesh (lit per vertex)";
        const std::string& define = defines[static_cast<std::size_t>(i)];
        const std::string vs = define + (lit ? shaders::kMeshVertex : vertex);
        const std::string fs = define + (lit ? shaders::kMeshFragment : fragment);
        std::string e = p.program.build(label, vs.c_str(), fs.c_str());
        if (!e.empty()) {
            return e;
        }
        // Must stay in the order of the Uniform enum, because a name's position becomes its index
        // in `location`. With one name too few, the last entry would be a null pointer.
        static constexpr std::array<const char*, kUniformCount> kNames = { "uModel", "uNormalMatrix",
            "uUvOffset", "uUvScale", "uWaves", "uColor", "uHasTexture", "uEmission", "uShininess",
            "uViewProj", "uTime", "uSunDirection", "uSunColor", "uSkyAmbient", "uGroundAmbient",
            "uCameraPosition", "uFogColor", "uFogDensity", "uFadeRange" };
        for (std::size_t u = 0; u < kNames.size(); ++u) {
            p.location[u] = p.program.uniform(kNames[u]);
        }
        p.known.fill(false); // a program built afresh holds none of the values sent to the old one
        // glUniform calls write to the program in use, so it has to be bound before its sampler is
        // set. Unit 0 is where drawOne binds textures.
        p.program.use();
        glUniform1i(p.program.uniform("uTexture"), 0);
    }
    if (std::string e = sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment); !e.empty()) {
        return e;
    }
    if (std::string e = particle_.build("particles", shaders::kParticleVertex, shaders::kParticleFragment);
        !e.empty()) {
        return e;
    }
    if (std::string e = blit_.build("blit", shaders::kBlitVertex, shaders::kBlitFragment); !e.empty()) {
        return e;
    }
    const auto s = [this](const char* name) { return sky_.uniform(name); };
    // Filled by position: the names must follow the member order of SkyUniforms.
    su_ = { s("uInverseViewProj"), s("uSkyTop"), s("uSkyHorizon"), s("uGroundHaze"), s("uSunDirection"),
        s("uSunColor") };
    particleViewProj_ = particle_.uniform("uViewProj");

    // A core context draws nothing without a vertex array bound, even from gl_VertexID alone.
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // One particle vertex is position (3 floats), corner (2) and colour (4): 36 bytes, with the
    // parts at bytes 0, 12 and 20. drawParticles appends its floats in this same order.
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    // The attribute remembers the buffer bound now, so the vertex array keeps working when
    // drawParticles later gives that same buffer new storage.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    return {};
}

// Creates the objects on first use and afterwards only replaces their storage, so the names stay
// the same across sizes. Leaves `fbo_` bound.
void GlRenderer::resizeTarget(glm::ivec2 size)
{
    if (fbo_ == 0) {
        glGenFramebuffers(1, &fbo_);
        glGenTextures(1, &colorTarget_);
        glGenRenderbuffers(1, &depthTarget_);
    }
    glBindTexture(GL_TEXTURE_2D, colorTarget_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level, while GL's default minifying filter expects mipmaps; without
    // this it would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindRenderbuffer(GL_RENDERBUFFER, depthTarget_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTarget_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthTarget_);
    targetSize_ = size;
}

void GlRenderer::beginScene(glm::ivec2 windowPixels, float resolutionScale)
{
    // A window reported as 0 pixels wide or high counts as 1, which keeps the target and the
    // viewport from being empty.
    windowSize_ = glm::max(windowPixels, glm::ivec2(1));
    // NaN would pass through std::clamp unchanged, so a non-finite scale is replaced by full size
    // first.
    const float scale = std::isfinite(resolutionScale) ? std::clamp(resolutionScale, 0.25f, 1.0f) : 1.0f;
    offscreen_ = scale < kOffscreenBelowScale;
    if (offscreen_) {
        // Adding 0.5 before the cut to int rounds to nearest: 1366x768 at 0.6 gives 819.6 and
        // 460.8, hence 820x461.
        sceneSize_ = glm::max(glm::ivec2(glm::vec2(windowSize_) * scale + 0.5f), glm::ivec2(1));
        // Storage is reallocated only when the size changes, not each frame.
        if (sceneSize_ != targetSize_) {
            resizeTarget(sceneSize_);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            offscreen_ = false; // draw at full size rather than not at all
        }
    }
    // Tested again rather than as an else, to catch a target just found incomplete as well.
    if (!offscreen_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        sceneSize_ = windowSize_;
    }
    glViewport(0, 0, sceneSize_.x, sceneSize_.y);
    // glClear obeys the scissor box and the depth mask. Either one left over from other drawing
    // would leave part of the old picture or depth in place.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.5f, 0.6f, 0.7f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawCalls_ = 0;
}

void GlRenderer::drawSky(const RenderView& view, const SceneLighting& lighting)
{
    // At the far plane with the depth test on: only the pixels no mesh covered are shaded.
    glEnable(GL_DEPTH_TEST);
    // Cleared depth is 1, the same as the far plane, so a strict less-than test would reject the
    // sky everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.use();
    glUniformMatrix4fv(su_.inverseViewProj, 1, GL_FALSE, glm::value_ptr(glm::inverse(view.viewProjection())));
    glUniform3fv(su_.skyTop, 1, glm::value_ptr(lighting.skyTop));
    glUniform3fv(su_.skyHorizon, 1, glm::value_ptr(lighting.skyHorizon));
    glUniform3fv(su_.groundHaze, 1, glm::value_ptr(lighting.groundHaze));
    glUniform3fv(su_.sunDirection, 1, glm::value_ptr(glm::normalize(lighting.sunDirection)));
    glUniform3fv(su_.sunColor, 1, glm::value_ptr(lighting.sunColor));
    glBindVertexArray(emptyVao_);
    // Three vertices without any buffer: the shader makes the positions from the vertex number.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// The order of the tests matters: water is recognised first whatever its size or the per-pixel
// setting, and only the per-vertex programs are split by texture and edge length. Reads
// `item.mesh`, so it must not be null.
GlRenderer::Shading GlRenderer::shadingFor(const DrawItem& item) const
{
    // Beyond this an edge's two ends can sit at quite different depths of the fog.
    constexpr float kLongEdge = 250.0f;
    // Meshes this big cover much of the screen: lighting them per pixel costs the most.
    constexpr float kLargeRadius = 60.0f;
    if (item.waves > 0.0f || item.shininess > 0.0f) {
        return kWater;
    }
    // Small on screen (a coarser level of detail), per-vertex light looks the same.
    if (perPixelLighting_ && item.radius < kLargeRadius && item.detailLevel == 0) {
        return kPerPixel;
    }
    const glm::mat3 m(item.model);
    // The columns' lengths are the model's scale along each axis. Taking the largest may overrate
    // an edge but not underrate it for a scaled, then rotated mesh: a 100 m edge at scale 3 counts
    // as 300 and gets fog per pixel.
    const float stretch = std::max({ glm::length(m[0]), glm::length(m[1]), glm::length(m[2]) });
    const bool longEdges = item.mesh->longestEdge() * stretch > kLongEdge;
    if (item.texture) {
        return longEdges ? kVertexTexturedPixelFog : kVertexTextured;
    }
    return longEdges ? kVertexPixelFog : kVertex;
}

// `p` must be the program in use: the upload goes to the bound program while the value is
// remembered in `p`, and the two would disagree otherwise.
void GlRenderer::set(MeshProgram& p, Uniform uniform, const float* values, int count)
{
    const auto u = static_cast<std::size_t>(uniform);
    const GLint location = p.location[u];
    if (location < 0) {
        return;
    }
    std::array<float, 16>& last = p.value[u];
    // `known` is needed beside the values, since the zeros that `value` starts with could match a
    // first value that was never sent.
    if (p.known[u] && std::equal(values, values + count, last.begin())) {
        return;
    }
    std::copy(values, values + count, last.begin());
    p.known[u] = true;
    switch (count) {
    case 1:
        glUniform1fv(location, 1, values);
        break;
    case 2:
        glUniform2fv(location, 1, values);
        break;
    case 3:
        glUniform3fv(location, 1, values);
        break;
    case 4:
        glUniform4fv(location, 1, values);
        break;
    case 9:
        glUniformMatrix3fv(location, 1, GL_FALSE, values);
        break;
    // 16 floats, a mat4, which is also the most that a `value` entry can hold.
    default:
        glUniformMatrix4fv(location, 1, GL_FALSE, values);
        break;
    }
}

void GlRenderer::drawOne(const DrawItem& item)
{
    const int shading = shadingFor(item);
    MeshProgram& p = meshPrograms_[static_cast<std::size_t>(shading)];
    // Frame values are sent only on a switch. Changing `frame_` while a program stays current has
    // no effect until `currentProgram_` is reset, as useMeshProgram does.
    if (shading != currentProgram_) {
        p.program.use();
        currentProgram_ = shading;
        const FrameValues& f = frame_;
        set(p, kViewProj, glm::value_ptr(f.viewProj), 16);
        set(p, kTime, &f.time, 1);
        set(p, kSunDirection, glm::value_ptr(f.sunDirection), 3);
        set(p, kSunColor, glm::value_ptr(f.sunColor), 3);
        set(p, kSkyAmbient, glm::value_ptr(f.skyAmbient), 3);
        set(p, kGroundAmbient, glm::value_ptr(f.groundAmbient), 3);
        set(p, kCameraPosition, glm::value_ptr(f.cameraPosition), 3);
        set(p, kFogColor, glm::value_ptr(f.fogColor), 3);
        set(p, kFogDensity, &f.fogDensity, 1);
        set(p, kFadeRange, glm::value_ptr(f.fadeRange), 2);
    }
    // Keeps normals perpendicular under uneven scale: with scale (2, 1, 1) a normal's x is
    // multiplied by 0.5, not 2. The model's scale must not be zero on any axis, or there is no
    // inverse.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
    const float hasTexture = item.texture ? 1.0f : 0.0f;
    set(p, kModel, glm::value_ptr(item.model), 16);
    set(p, kNormalMatrix, glm::value_ptr(normalMatrix), 9);
    set(p, kUvOffset, glm::value_ptr(item.uvOffset), 2);
    set(p, kUvScale, glm::value_ptr(item.uvScale), 2);
    set(p, kWaves, &item.waves, 1);
    set(p, kColor, glm::value_ptr(item.color), 4);
    set(p, kEmission, glm::value_ptr(item.emission), 3);
    set(p, kShininess, &item.shininess, 1);
    set(p, kHasTexture, &hasTexture, 1);
    // An untextured item leaves the previous texture bound and remembered, so textured items on
    // either side of it can share one bind.
    if (item.texture && item.texture != boundTexture_) {
        item.texture->bind(0);
        boundTexture_ = item.texture;
    }
    item.mesh->draw();
    ++drawCalls_;
}

// Sets state and collects values but binds no program; the first drawOne after it does that.
// drawScene calls it twice, as the sky in between changes culling and the program.
void GlRenderer::useMeshProgram(const RenderView& view, const SceneLighting& lighting, float seconds)
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view matrix mirrors z (the game's frame into OpenGL's), which turns the meshes'
    // counter-clockwise outsides clockwise on screen.
    glFrontFace(GL_CW);
    // Each mesh program gets this frame's values when it is first switched to.
    frame_.viewProj = view.viewProjection();
    frame_.time = seconds;
    // Needs a direction of non-zero length, since normalizing divides by it.
    frame_.sunDirection = glm::normalize(lighting.sunDirection);
    frame_.sunColor = lighting.sunColor;
    frame_.skyAmbient = lighting.skyAmbient;
    frame_.groundAmbient = lighting.groundAmbient;
    frame_.cameraPosition = view.position;
    frame_.fogColor = lighting.fogColor;
    // Fog switched off is sent as density 0, so no separate flag or program is needed.
    frame_.fogDensity = lighting.fog ? std::max(lighting.fogDensity, 0.0f) : 0.0f;
    // Things near the draw distance melt into the fog colour instead of popping out of sight.
    frame_.fadeRange = glm::vec2(0.8f * view.farPlane, view.farPlane);
    // Other drawing (the sky, the UI) may have changed the program and the texture in between.
    currentProgram_ = -1;
    boundTexture_ = nullptr;
    glDisable(GL_BLEND);
}

// Used both to sort the items and to find where the first group ends, so the two agree.
bool GlRenderer::drawnBeforeSky(const DrawItem& item)
{
    // A nearly opaque sea is blended over what lies beneath it, but with the opaque meshes and
    // writing depth: the sky is then not shaded under it first (it covers a large part of the
    // screen). Where nothing lies beneath, it blends with the clear colour instead of the sky's
    // haze, a few per cent of a colour close to it.
    constexpr float kNearlyOpaqueWater = 0.9f;
    const bool water = item.waves > 0.0f || item.shininess > 0.0f;
    // Alpha 0.92 passes for water but not for a solid mesh; water at 0.85 waits until after the
    // sky. The 0.999 lets a rounding error in alpha still count as opaque.
    return item.color.w >= 0.999f || (water && item.color.w >= kNearlyOpaqueWater);
}

// Changes the caller's list: undrawable items are removed and the rest reordered, with
// `viewDistance` filled in.
void GlRenderer::drawScene(
    const RenderView& view, const SceneLighting& lighting, std::vector<DrawItem>& items, float seconds)
{
    // Must come first: shadingFor and drawOne use the mesh pointer without a check.
    std::erase_if(items, [](const DrawItem& item) { return !item.mesh || item.mesh->empty(); });
    for (DrawItem& item : items) {
        // Measured to the model's origin, its translation column, not to the nearest point of the
        // mesh.
        item.viewDistance = glm::length(glm::vec3(item.model[3]) - view.position);
    }
    // Opaque first, small before big; then the blended ones, far before near.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        const bool ab = !drawnBeforeSky(a);
        const bool bb = !drawnBeforeSky(b);
        // The group is decided before the sort keys. Within a group both items use the same key,
        // which keeps the ordering consistent, as std::sort requires.
        if (ab != bb) {
            return !ab;
        }
        return ab ? a.viewDistance > b.viewDistance : a.radius < b.radius;
    });
    useMeshProgram(view, lighting, seconds);
    // Despite its name it first walks the items drawn before the sky; after the loop it stands at
    // the first one to draw after it, or at the end.
    auto blended = items.begin();
    for (; blended != items.end() && drawnBeforeSky(*blended); ++blended) {
        // True here only for nearly opaque water. Blending is switched off again after it so that
        // the next opaque item is not blended.
        const bool translucent = blended->color.w < 0.999f;
        if (translucent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        drawOne(*blended);
        if (translucent) {
            glDisable(GL_BLEND);
        }
    }
    drawSky(view, lighting);
    if (blended == items.end()) {
        return;
    }
    useMeshProgram(view, lighting, seconds);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against the opaque depth, but do not write their own, so
    // one cannot hide another that is drawn later.
    glDepthMask(GL_FALSE);
    for (; blended != items.end(); ++blended) {
        drawOne(*blended);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::drawParticles(const RenderView& view, const std::vector<ParticleSystem::Particle>& particles)
{
    if (particles.empty()) {
        return;
    }
    // Camera-facing quads: the eye's right and up axes in world space.
    const glm::vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
    // GLM indexes the column first, so this reads row 1 of the view matrix and `right` reads row
    // 0. In a rotation the rows are the eye's axes in world space.
    const glm::vec3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
    // Two triangles per quad. The corners run from -1 to 1, so they are scaled by half the size:
    // size 2 gives a quad 2 units wide.
    const glm::vec2 corners[6] = { { -1, -1 }, { 1, -1 }, { 1, 1 }, { -1, -1 }, { 1, 1 }, { -1, 1 } };
    particleVertices_.clear();
    // Run once per blend mode, so that each mode's vertices lie together and need one draw call.
    // Returns a number of vertices, not of floats or particles. Within a mode the particles keep
    // their order in the list.
    const auto append = [&](bool additive) {
        std::size_t count = 0;
        for (const ParticleSystem::Particle& p : particles) {
            if (p.additive != additive) {
                continue;
            }
            const float half = 0.5f * p.size();
            const glm::vec4 c = p.color();
            for (const glm::vec2& k : corners) {
                const glm::vec3 at = p.position + (right * k.x + up * k.y) * half;
                particleVertices_.insert(
                    particleVertices_.end(), { at.x, at.y, at.z, k.x, k.y, c.x, c.y, c.z, c.w });
            }
            count += 6;
        }
        return count;
    };
    // These two calls fix the buffer's layout: the additive vertices start at index `covering`,
    // where the second draw begins.
    const std::size_t covering = append(false);
    const std::size_t glowing = append(true);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    const std::size_t bytes = particleVertices_.size() * sizeof(float);
    if (bytes > particleCapacity_) {
        // Capacity is in bytes and doubles the need, to avoid reallocating for each small growth:
        // 100 particles take 600 * 36 = 21600 bytes, so 43200 are reserved, enough for 200. The
        // old contents are lost, but the whole list is uploaded next.
        particleCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), particleVertices_.data());
    particle_.use();
    glUniformMatrix4fv(particleViewProj_, 1, GL_FALSE, glm::value_ptr(view.viewProjection()));
    glEnable(GL_DEPTH_TEST);
    // Meshes in front still hide particles, while particles do not cut each other off at their
    // quads' edges.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(covering));
    // Adds to what is there instead of covering it, so the order among these particles does not
    // change the sum. They come second, so the covering ones do not dim them.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(covering), static_cast<GLsizei>(glowing));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::endScene()
{
    // Done even when the scene went straight to the window, so the UI finds the same state on both
    // paths.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowSize_.x, windowSize_.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // The blit relies on the tests and blending being off: it overwrites the whole window whatever
    // its depth buffer holds.
    if (offscreen_) {
        blit_.use();
        glUniform1i(blit_.uniform("uScene"), 0);
        glActiveTexture(GL_TEXTURE0);
        // Goes past `boundTexture_`, which is harmless only because useMeshProgram clears it
        // before the next meshes.
        glBindTexture(GL_TEXTURE_2D, colorTarget_);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindVertexArray(0);
}

} // namespace fg
