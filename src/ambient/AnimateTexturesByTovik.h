#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <string>

namespace fg {

/// Scrolls the main texture of its renderer's material and blinks the material's emission:
/// scrolling water, moving signs, runway lights. The scroll is taken from the elapsed game time,
/// so every object that scrolls at one speed stays in step and stands still while the game is
/// paused; the blink counts frame time.
///
/// It animates the renderer's own copy of its material, so a blinking light does not switch
/// every other object that shares the material. A renderer has one material: `MaterialIndex`
/// other than 0 animates nothing (warned about once).
class AnimateTexturesByTovik : public Behaviour {
public:
    static constexpr const char* kMainTexture = "_MainTex";
    static constexpr const char* kEmissionKeyword = "_EMISSION";

    int MaterialIndex = 0; ///< which of the renderer's materials is animated
    bool ScrollHorizontally = false; ///< scroll the main texture along U
    bool ScrollVertically = false; ///< scroll along V; wins over U when both are set
    bool Invert = false; ///< scroll the other way
    float scrollSpeed = 0.5f; ///< texture repeats per second
    bool OnOff = false; ///< blink the emission
    float OnOffSpeed = 0.0f; ///< seconds between emission toggles; 0 toggles every frame
    ComponentRef<MeshRenderer> rend; ///< the renderer on the same object, taken at start
    float tempSpeed = 0.0f; ///< seconds since the last toggle

    void start() override;
    void update() override;

    static void reflect(TypeBuilder<AnimateTexturesByTovik>& t);

private:
    Material* animated();
    bool warned_ = false;
};

inline void AnimateTexturesByTovik::reflect(TypeBuilder<AnimateTexturesByTovik>& t)
{
    t.name("AnimateTexturesByTovik").base<Behaviour>();
    t.field("MaterialIndex", &AnimateTexturesByTovik::MaterialIndex);
    t.field("ScrollHorizontally", &AnimateTexturesByTovik::ScrollHorizontally);
    t.field("ScrollVertically", &AnimateTexturesByTovik::ScrollVertically);
    t.field("Invert", &AnimateTexturesByTovik::Invert);
    t.field("scrollSpeed", &AnimateTexturesByTovik::scrollSpeed);
    t.field("OnOff", &AnimateTexturesByTovik::OnOff);
    t.field("OnOffSpeed", &AnimateTexturesByTovik::OnOffSpeed);
    t.field("rend", &AnimateTexturesByTovik::rend);
    t.field("tempSpeed", &AnimateTexturesByTovik::tempSpeed);
}

extern template const TypeInfo& TypeRegistry::add<AnimateTexturesByTovik>();

} // namespace fg
