/*
 * Accumulates a scroll offset and writes it to one material: the shared one named by mat, or the
 * renderer's own when mat is empty. start makes that choice and target resolves it each frame.
 */
#include "ambient/scrollUv.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace fg {

void scrollUv::start()
{
    mainTexture_ = textureName == kMainTexture;
    if (!mainTexture_) {
        Log::warning(object().name() + ": scrollUv: no texture \"" + textureName
            + "\" to scroll (a material has " + kMainTexture + ")");
    }
    if (mat.empty()) {
        renderer_ = object().getComponent<MeshRenderer>();
        if (MeshRenderer* renderer = renderer_.get()) {
            // Called for its effect only: the renderer's own material is obtained at start.
            renderer->instanceMaterial();
        }
        return;
    }
    auto& materials = world().materials();
    // An unknown name leaves shared_ as it was, and this path fetches no renderer to fall back on.
    if (auto it = materials.find(mat); it != materials.end()) {
        shared_ = it->second;
    }
}

Material* scrollUv::target()
{
    if (shared_) {
        return shared_.get();
    }
    MeshRenderer* renderer = renderer_.get();
    return renderer ? &renderer->instanceMaterial() : nullptr;
}

void scrollUv::lateUpdate()
{
    // The offset keeps growing even when there is nothing to write it to.
    uvOffset += uvAnimationRate * engine().time().deltaTime();
    Material* material = target();
    if (material && mainTexture_) {
        material->textureOffset = glm::vec2(uvOffset.x, uvOffset.y);
    }
}

} // namespace fg
