#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"

#include <memory>
#include <string>

namespace fg {

/// Draws a built-in mesh ("box", "sphere", "cylinder", "capsule", "cone", "plane", "torus",
/// "terrain") with a material, while enabled and active.
///
/// `material` names one of the scene's shared materials (World::materials): a change made through
/// one renderer shows on every renderer that names it. `instanceMaterial()` gives this renderer a
/// copy of its own instead (made once, from the shared material or a plain white one), which it
/// then draws with; naming another material drops the copy. Everything here is data: game code
/// changes it headless and the renderer draws it.
class MeshRenderer : public Behaviour {
public:
    static constexpr const char* kDefaultMesh = "box";

    std::string mesh = kDefaultMesh;
    std::string material; ///< shared material name; empty for none (drawn plain white)

    /// The scene's shared material this renderer names, or null when it names none or one the
    /// scene lacks (warned about once).
    Material* sharedMaterial();
    /// Names another shared material (and drops an instanced copy).
    void setSharedMaterial(std::string name);
    /// This renderer's own copy of its material, made on first use.
    Material& instanceMaterial()
    {
        // The usual call, made every frame by animators: the copy exists and the field is unchanged.
        if (instance_ && resolvedName_ == material) {
            return *instance_;
        }
        return makeInstanceMaterial();
    }
    bool hasInstanceMaterial() const { return instance_ != nullptr; }
    /// What it draws with: the own copy if there is one, else the shared material, else null.
    Material* drawMaterial();

    void awake() override;

    static void reflect(TypeBuilder<MeshRenderer>& t);

private:
    void resolve();
    Material& makeInstanceMaterial();

    std::shared_ptr<Material> shared_; // kept alive across a scene change that drops the table
    std::unique_ptr<Material> instance_;
    std::string resolvedName_;
    bool resolved_ = false;
};

inline void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t)
{
    t.name("MeshRenderer").base<Behaviour>();
    t.asset("mesh", &MeshRenderer::mesh, AssetKind::Mesh);
    t.asset("material", &MeshRenderer::material, AssetKind::Material);
}

extern template const TypeInfo& TypeRegistry::add<MeshRenderer>();

} // namespace fg
