#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Behaviour.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace fg {

/// Moves a material's texture offset at a steady rate of scaled time (flowing water, clouds),
/// after every object's update. It stops while the game is paused.
///
/// `mat` names one of the scene's shared materials, which then scrolls on every object that uses
/// it; left empty, the renderer on the same object gets a copy of its own that scrolls alone.
/// A material has one texture, "_MainTex"; any other `textureName` moves nothing (warned once).
class scrollUv : public Behaviour {
public:
    static constexpr const char* kMainTexture = "_MainTex";

    glm::vec3 uvAnimationRate { 1.0f, 0.0f, 1.0f }; ///< offset change per second; x and y are used
    std::string textureName = kMainTexture; ///< the texture whose offset moves
    std::string mat; ///< a shared material; empty: the renderer's own copy
    glm::vec3 uvOffset { 0.0f }; ///< the offset so far

    void start() override;
    void lateUpdate() override;

    static void reflect(TypeBuilder<scrollUv>& t);

private:
    Material* target();

    std::shared_ptr<Material> shared_;
    ComponentRef<MeshRenderer> renderer_;
    bool mainTexture_ = true;
};

inline void scrollUv::reflect(TypeBuilder<scrollUv>& t)
{
    t.name("scrollUv").base<Behaviour>();
    t.field("uvAnimationRate", &scrollUv::uvAnimationRate);
    t.field("textureName", &scrollUv::textureName);
    t.asset("mat", &scrollUv::mat, AssetKind::Material);
    t.field("uvOffset", &scrollUv::uvOffset);
}

extern template const TypeInfo& TypeRegistry::add<scrollUv>();

} // namespace fg
