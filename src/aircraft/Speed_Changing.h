#pragma once

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Image.h"

#include <string>

namespace fg {

/// The boost button. The scene binds its press to `FastMoving` (the flight model's 7-second
/// boost) and `Color_Changing` (the button's display): the button turns cyan, stops taking
/// touches, the speed blur shows and the boost sound plays; 7 seconds later (`ColorChangeDelay`)
/// it is white and touchable again, the blur goes and the sound stops, together with the boost.
class Speed_Changing : public Behaviour {
public:
    /// Seconds the button stays in its boost colours, the length of the flight model's boost.
    static constexpr double kBoostSeconds = 7.0;

    ComponentRef<Image> SpeedBtn_img; ///< the button's image
    bool Toggle = false; ///< the boost colours are on
    ComponentRef<Animator> BlurPanel; ///< animator of the speed-blur overlay ("BlurEnable")
    ComponentRef<AudioSource> Source;
    std::string Clip; ///< boost sound

    void start() override;
    /// Boosts the first active flight model.
    void FastMoving();
    /// Switches the button to its boost display (or back, were it pressed while boosting).
    void Color_Changing();
    /// Run by name 7 s after a press: the ready display again.
    void ColorChangeDelay();

    static void reflect(TypeBuilder<Speed_Changing>& t);
};

inline void Speed_Changing::reflect(TypeBuilder<Speed_Changing>& t)
{
    t.name("Speed_Changing").base<Behaviour>();
    t.field("SpeedBtn_img", &Speed_Changing::SpeedBtn_img);
    t.field("Toggle", &Speed_Changing::Toggle);
    t.field("BlurPanel", &Speed_Changing::BlurPanel);
    t.field("Source", &Speed_Changing::Source);
    t.asset("Clip", &Speed_Changing::Clip, AssetKind::Clip);
    t.op("FastMoving", &Speed_Changing::FastMoving);
    t.op("Color_Changing", &Speed_Changing::Color_Changing);
    t.op("ColorChangeDelay", &Speed_Changing::ColorChangeDelay);
}

extern template const TypeInfo& TypeRegistry::add<Speed_Changing>();

} // namespace fg
