/*
 * Writes a texture offset computed afresh from elapsed time and flips an emission keyword on a
 * counter. update asks animated for the material each frame and stops when it gets null, so the
 * blink counter stands still then too.
 */
#include "ambient/AnimateTexturesByTovik.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace fg {

void AnimateTexturesByTovik::start()
{
    rend = object().getComponent<MeshRenderer>();
}

Material* AnimateTexturesByTovik::animated()
{
    MeshRenderer* renderer = rend.get();
    if (!renderer) {
        return nullptr;
    }
    if (MaterialIndex != 0) {
        if (!warned_) {
            warned_ = true;
            Log::warning(object().name()
                + ": AnimateTexturesByTovik: the renderer has one material; "
                  "MaterialIndex "
                + std::to_string(MaterialIndex) + " animates nothing");
        }
        return nullptr;
    }
    return &renderer->instanceMaterial();
}

void AnimateTexturesByTovik::update()
{
    Material* material = animated();
    if (!material) {
        return;
    }
    const GameTime& time = engine().time();
    if (ScrollHorizontally || ScrollVertically) {
        // Derived from total time, not accumulated: at speed 0.5, 10 s gives an offset of 5.
        float s = static_cast<float>(time.time()) * scrollSpeed;
        if (Invert) {
            s = -s;
        }
        if (ScrollHorizontally) {
            material->textureOffset = glm::vec2(s, 0.0f);
        }
        // Replaces the whole vector, so the U offset just written is lost.
        if (ScrollVertically) {
            material->textureOffset = glm::vec2(0.0f, s);
        }
    }
    if (OnOff) {
        tempSpeed += time.deltaTime();
        if (OnOffSpeed <= tempSpeed) {
            if (material->isKeywordEnabled(kEmissionKeyword)) {
                material->disableKeyword(kEmissionKeyword);
            } else {
                material->enableKeyword(kEmissionKeyword);
            }
            // The excess is dropped, not carried over: with OnOffSpeed 0.5 and 0.2 s frames, the
            // toggle comes at 0.6 s.
            tempSpeed = 0.0f;
        }
    }
}

} // namespace fg
