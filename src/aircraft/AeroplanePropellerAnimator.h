#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <string>
#include <vector>

namespace fg {

class AeroplaneController;

/// Spins a plane's propeller at a rate set by the heads-up throttle lever (the scroll bar tagged
/// "Throttle") and swaps the solid propeller for a blurred disc as the flight model's throttle
/// rises. The spin follows the lever; the blur follows the flight model's `Throttle`.
///
/// Blur state 0 shows the solid propeller; state n > 0 shows the disc with blur texture n. With
/// the default thresholds the blur starts above throttle 0.25 and reaches the last texture at 0.5.
/// Texture 0 is never shown, so with a single texture the blur never shows.
class AeroplanePropellerAnimator : public Behaviour {
public:
    static constexpr float k_RpmToDps = 60.0f; ///< degrees per second per unit of `m_MaxRpm` × lever

    ObjectRef m_PropellorModel; ///< the solid propeller; turns about its local y axis
    ObjectRef m_PropellorBlur; ///< the blurred disc; made a child of the propeller when waking up
    std::vector<std::string> m_PropellorBlurTextures; ///< blur textures by state; entry 0 unused
    float m_ThrottleBlurStart = 0.25f; ///< throttle (0-1) above which the blur begins
    float m_ThrottleBlurEnd = 0.5f; ///< throttle (0-1) at which the last blur texture is reached
    float m_MaxRpm = 500.0f; ///< propeller speed at full lever
    ComponentRef<MeshRenderer> m_PropellorModelRenderer; ///< renderer of the solid propeller
    ComponentRef<MeshRenderer> m_PropellorBlurRenderer; ///< taken from `m_PropellorBlur` when waking up
    ComponentRef<AeroplaneController> m_Plane; ///< the flight model on the same plane
    int m_PropellorBlurState = -1; ///< blur state last applied; -1 before the first frame
    ObjectRef Scroll_Bar; ///< the throttle lever, looked up by tag every frame (its last value kept while it
                          ///< is hidden)

    void awake() override;
    void update() override;

    /// The `start` operation (a button may call it; the engine does not): looks the lever up and
    /// schedules `Delay` in 1 s. Named apart from the engine's own start callback.
    void startOperation();
    /// Does nothing; the end of the wait `start` schedules.
    void Delay() { }

    /// One frame: the propeller turns by `m_MaxRpm` × `lever` (0-1) × `seconds` × k_RpmToDps
    /// degrees, and the blur state follows `throttle` (0-1).
    void animate(float lever, float throttle, float seconds);
    /// The blur state for a throttle value (0 up to the number of textures - 1).
    int blurStateFor(float throttle) const;

    static void reflect(TypeBuilder<AeroplanePropellerAnimator>& t);

private:
    /// The lever's value, or the last one read while no lever is found.
    float leverValue();

    float lastLever_ = 0.0f;
};

} // namespace fg

#include "aircraft/AeroplaneController.h"

namespace fg {

inline void AeroplanePropellerAnimator::reflect(TypeBuilder<AeroplanePropellerAnimator>& t)
{
    t.name("AeroplanePropellerAnimator").base<Behaviour>();
    t.field("m_PropellorModel", &AeroplanePropellerAnimator::m_PropellorModel);
    t.field("m_PropellorBlur", &AeroplanePropellerAnimator::m_PropellorBlur);
    t.asset(
        "m_PropellorBlurTextures", &AeroplanePropellerAnimator::m_PropellorBlurTextures, AssetKind::Texture);
    t.field("m_ThrottleBlurStart", &AeroplanePropellerAnimator::m_ThrottleBlurStart);
    t.field("m_ThrottleBlurEnd", &AeroplanePropellerAnimator::m_ThrottleBlurEnd);
    t.field("m_MaxRpm", &AeroplanePropellerAnimator::m_MaxRpm);
    t.field("m_PropellorModelRenderer", &AeroplanePropellerAnimator::m_PropellorModelRenderer);
    t.field("m_PropellorBlurRenderer", &AeroplanePropellerAnimator::m_PropellorBlurRenderer);
    t.field("m_Plane", &AeroplanePropellerAnimator::m_Plane);
    t.field("m_PropellorBlurState", &AeroplanePropellerAnimator::m_PropellorBlurState);
    t.field("Scroll_Bar", &AeroplanePropellerAnimator::Scroll_Bar);
    t.op("start", &AeroplanePropellerAnimator::startOperation);
    t.op("Delay", &AeroplanePropellerAnimator::Delay);
}

extern template const TypeInfo& TypeRegistry::add<AeroplanePropellerAnimator>();

} // namespace fg
