#pragma once

#include "pilot/SkipTutorials.h"
#include "platform/input/AxisTouchButton.h"
#include "platform/input/Joystick.h"
#include "platform/input/TiltInput.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Image.h"

#include <vector>

namespace fg {

/// Switches a mission between its three control schemes (on-screen joystick, device tilt,
/// on-screen buttons) by showing and enabling the matching controls and tutorial zones. Every
/// mission starts in the button scheme: the start-up stores 3 under "control" before applying it.
///
/// A scheme fully replaces the controls of the one before, except that the joystick's base image
/// stays shown once the joystick scheme has shown it. Tutorial zones are shown only while
/// tutorials are on (not skipped, and not a mission without tutorials). Every scheme operation
/// sets the time scale to 1, which also ends a pause.
class Contror_MangerForPlane : public Behaviour {
public:
    /// Values of "control".
    static constexpr int kJoystick = 1;
    static constexpr int kTilt = 2;
    static constexpr int kButtons = 3;

    ComponentRef<TiltInput> TiltSteerInputV; ///< vertical tilt of the tilt scheme
    ComponentRef<TiltInput> TiltSteerInputH; ///< horizontal tilt of the tilt scheme
    ComponentRef<Joystick> Joystick_Script; ///< the joystick widget
    ObjectRef JoysticBase_img; ///< the joystick's base image
    ComponentRef<Image> Joystick_image; ///< the joystick's knob image
    std::vector<ComponentRef<AxisTouchButton>> Axisbuttons; ///< touch buttons of the button scheme
    std::vector<ObjectRef> Buttons_img; ///< the images of those buttons
    ObjectRef Button_Trigger; ///< tutorial zone of the button scheme
    ObjectRef Joystick_Triggers; ///< tutorial zone of the joystick scheme
    ObjectRef Tilt_Triggers; ///< tutorial zone of the tilt scheme
    std::vector<ObjectRef> AllTrigger_Obj; ///< tutorial zones common to all schemes
    ComponentRef<SkipTutorials> SkipManager_Script; ///< the skip switch, if the mission has one
    bool DoNotShow_Tutorials = false; ///< a mission without tutorials

    void start() override;

    void JoyStickControls_Function();
    void TiltControls_Function();
    void ButtonControls_Function();
    /// Hides the common tutorial zones.
    void Skip_Tutorials();
    /// Time scale 0.
    void Pause();
    /// Scheduled 2 s after the start; does nothing.
    void Delay() { }

    static void reflect(TypeBuilder<Contror_MangerForPlane>& t);

private:
    enum class Scheme { Joystick, Tilt, Buttons };
    bool tutorialsOn() const;
    void apply(Scheme scheme);
};

inline void Contror_MangerForPlane::reflect(TypeBuilder<Contror_MangerForPlane>& t)
{
    t.name("Contror_MangerForPlane").base<Behaviour>();
    t.field("TiltSteerInputV", &Contror_MangerForPlane::TiltSteerInputV);
    t.field("TiltSteerInputH", &Contror_MangerForPlane::TiltSteerInputH);
    t.field("Joystick_Script", &Contror_MangerForPlane::Joystick_Script);
    t.field("JoysticBase_img", &Contror_MangerForPlane::JoysticBase_img);
    t.field("Joystick_image", &Contror_MangerForPlane::Joystick_image);
    t.field("Axisbuttons", &Contror_MangerForPlane::Axisbuttons);
    t.field("Buttons_img", &Contror_MangerForPlane::Buttons_img);
    t.field("Button_Trigger", &Contror_MangerForPlane::Button_Trigger);
    t.field("Joystick_Triggers", &Contror_MangerForPlane::Joystick_Triggers);
    t.field("Tilt_Triggers", &Contror_MangerForPlane::Tilt_Triggers);
    t.field("AllTrigger_Obj", &Contror_MangerForPlane::AllTrigger_Obj);
    t.field("SkipManager_Script", &Contror_MangerForPlane::SkipManager_Script);
    t.field("DoNotShow_Tutorials", &Contror_MangerForPlane::DoNotShow_Tutorials);
    t.op("JoyStickControls_Function", &Contror_MangerForPlane::JoyStickControls_Function);
    t.op("TiltControls_Function", &Contror_MangerForPlane::TiltControls_Function);
    t.op("ButtonControls_Function", &Contror_MangerForPlane::ButtonControls_Function);
    t.op("Skip_Tutorials", &Contror_MangerForPlane::Skip_Tutorials);
    t.op("Pause", &Contror_MangerForPlane::Pause);
    t.op("Delay", &Contror_MangerForPlane::Delay);
}

extern template const TypeInfo& TypeRegistry::add<Contror_MangerForPlane>();

} // namespace fg
