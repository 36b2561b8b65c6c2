/*
 * Drives a propeller's look from two inputs: the lever sets the spin, the flight model's throttle
 * picks the blur state. `awake` finds the flight model and the disc's renderer and hangs the disc
 * under the propeller. Each `update` then reads both inputs and passes them to `animate`, which
 * turns the model and asks `blurStateFor` which renderer and texture to show. A missing flight
 * model counts as throttle 0, so the solid propeller shows.
 */
#include "aircraft/AeroplanePropellerAnimator.h"

#include "platform/core/Engine.h"
#include "platform/scene/World.h"
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace fg {
namespace {

constexpr const char* kThrottleTag = "Throttle";
constexpr double kStartDelay = 1.0;

void setRendered(MeshRenderer* renderer, bool on)
{
    if (renderer) {
        renderer->setEnabled(on);
    }
}

} // namespace

void AeroplanePropellerAnimator::awake()
{
    m_Plane = object().getComponent<AeroplaneController>();
    SceneObject* blur = m_PropellorBlur.get();
    SceneObject* model = m_PropellorModel.get();
    if (blur) {
        m_PropellorBlurRenderer = blur->getComponent<MeshRenderer>();
    }
    if (blur && model && blur != model) {
        // The disc keeps where it is in the world and from now on turns with the propeller.
        const glm::vec3 position = blur->transform().position();
        const glm::quat rotation = blur->transform().rotation();
        const glm::vec3 scale = blur->transform().lossyScale();
        const glm::vec3 parentScale = model->transform().lossyScale();
        world().reparent(*blur, model);
        if (blur->parent() == model) {
            blur->transform().setPosition(position);
            blur->transform().setRotation(rotation);
            // The local scale is the world scale divided by the parent's, e.g. disc 2 under
            // propeller 4 gives 0.5; a zero parent axis would divide by zero, so the scale is then
            // left alone.
            if (parentScale.x != 0.0f && parentScale.y != 0.0f && parentScale.z != 0.0f) {
                blur->transform().setLocalScale(scale / parentScale);
            }
        }
    }
}

void AeroplanePropellerAnimator::startOperation()
{
    Scroll_Bar = world().findWithTag(kThrottleTag);
    engine().schedule(*this, "Delay", kStartDelay);
}

void AeroplanePropellerAnimator::update()
{
    const float lever = leverValue();
    const AeroplaneController* plane = m_Plane.get();
    animate(lever, plane ? plane->Throttle() : 0.0f, engine().time().deltaTime());
}

float AeroplanePropellerAnimator::leverValue()
{
    Scroll_Bar = world().findWithTag(kThrottleTag);
    SceneObject* lever = Scroll_Bar.get();
    const Scrollbar* bar = lever ? lever->getComponent<Scrollbar>() : nullptr;
    // With the lever hidden (a dialogue is open) the engine runs on as set: keep the last value.
    if (bar) {
        lastLever_ = bar->value();
    }
    return lastLever_;
}

int AeroplanePropellerAnimator::blurStateFor(float throttle) const
{
    // Written as a negated test so that a NaN throttle also gives 0; the empty check keeps `size()
    // - 1` below from wrapping around.
    if (!(throttle > m_ThrottleBlurStart) || m_PropellorBlurTextures.empty()) {
        return 0;
    }
    float along = 1.0f;
    if (m_ThrottleBlurEnd != m_ThrottleBlurStart) {
        along = std::clamp(
            (throttle - m_ThrottleBlurStart) / (m_ThrottleBlurEnd - m_ThrottleBlurStart), 0.0f, 1.0f);
    }
    const float last = static_cast<float>(m_PropellorBlurTextures.size() - 1);
    // With five textures and the default thresholds, throttle 0.4 gives 0.6 × 4 = 2.4, so state 2;
    // throttle 0.3 gives 0.8, which floors to 0 and keeps the solid propeller.
    return static_cast<int>(std::floor(along * last));
}

void AeroplanePropellerAnimator::animate(float lever, float throttle, float seconds)
{
    if (SceneObject* model = m_PropellorModel.get()) {
        model->transform().rotate(glm::vec3(0.0f, m_MaxRpm * lever * seconds * k_RpmToDps, 0.0f));
    }
    const int state = blurStateFor(throttle);
    // Renderers and material are touched only when the state changes; the initial -1 matches no
    // computed state, so the first call gets through.
    if (state == m_PropellorBlurState) {
        return;
    }
    m_PropellorBlurState = state;
    MeshRenderer* solid = m_PropellorModelRenderer.get();
    MeshRenderer* blur = m_PropellorBlurRenderer.get();
    if (state == 0) {
        setRendered(solid, true);
        setRendered(blur, false);
        return;
    }
    setRendered(solid, false);
    setRendered(blur, true);
    if (blur) {
        blur->instanceMaterial().texture = m_PropellorBlurTextures[static_cast<std::size_t>(state)];
    }
}

} // namespace fg
