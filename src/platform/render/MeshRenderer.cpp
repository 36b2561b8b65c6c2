/*
 * Keeps the material named by the `material` field resolved on demand. The accessors call
 * resolve() first, so a direct write to the field takes effect at the next call, with no
 * notification needed. An own copy, once made, wins over the shared material when drawing.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace fg {

void MeshRenderer::awake()
{
    resolve();
}

void MeshRenderer::resolve()
{
    // A failed lookup counts as resolved too, so a missing name is not searched for and warned
    // about on every call.
    if (resolved_ && resolvedName_ == material) {
        return;
    }
    if (resolved_) {
        instance_.reset(); // the field was rewritten: the copy belonged to the old material
    }
    resolved_ = true;
    resolvedName_ = material;
    shared_.reset();
    if (material.empty()) {
        return;
    }
    auto& table = world().materials();
    if (auto it = table.find(material); it != table.end()) {
        shared_ = it->second;
    } else {
        Log::warning("MeshRenderer " + object().path() + ": there is no material called '" + material + "'");
    }
}

Material* MeshRenderer::sharedMaterial()
{
    resolve();
    return shared_.get();
}

void MeshRenderer::setSharedMaterial(std::string name)
{
    material = std::move(name);
    resolve();
}

Material& MeshRenderer::makeInstanceMaterial()
{
    resolve();
    if (!instance_) {
        // Copied by value: later changes to the shared material do not reach this renderer.
        instance_ = std::make_unique<Material>(shared_ ? *shared_ : Material {});
        instance_->name = (shared_ ? shared_->name : std::string("Default")) + " (Instance)";
    }
    return *instance_;
}

Material* MeshRenderer::drawMaterial()
{
    resolve();
    return instance_ ? instance_.get() : shared_.get();
}

} // namespace fg
