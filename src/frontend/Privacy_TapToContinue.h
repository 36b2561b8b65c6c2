#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace fg {

/// The launch screen of the menu scene. On the first launch the scene's opening layout waits for a
/// tap, which runs three loading captions and then shows the main menu; on every later start the
/// main menu is shown at once. It also answers the privacy panel's accept and decline buttons.
///
/// "FirstTimePanel" is written when the first launch starts, before the tap, so a player who quits
/// at the prompt goes straight to the menu next time.
class Privacy_TapToContinue : public Behaviour {
public:
    static constexpr double kFirstCaptionDelay = 1.0; ///< seconds from the tap to the first caption
    static constexpr double kLoadingOffDelay = 0.2; ///< seconds from the last caption's end

    ObjectRef MainMenu_Canvas;
    ObjectRef Privacy_Panel;
    ObjectRef Loading_Canvas; ///< shown after the tap, hidden by LoadingOff
    std::vector<ObjectRef> ObjectToEnable; ///< switched on when the menu becomes usable
    ObjectRef Cross_Promo_Ad;
    ComponentRef<Text> Text_Object; ///< caption line of the loading screen
    std::string text1;
    std::string text2;
    std::string text3;
    float waittimer1 = 0.0f; ///< seconds
    float waittimer2 = 0.0f; ///< seconds
    float waittimer3 = 0.0f; ///< seconds
    ComponentRef<AudioSource> Source;
    std::string Clip; ///< clip name of the button sound

    void start() override;

    // Bound to buttons.
    void Accept_function();
    void Decline_function();
    void TapTo_ContinueFun();
    void Button_Sound();

    // Run as delayed calls by name.
    void TextOneon();
    void Text_Two_on();
    void Text_three_on();
    void end();
    void LoadingOff();

    static void reflect(TypeBuilder<Privacy_TapToContinue>& t);

private:
    void menuUsable();
};

inline void Privacy_TapToContinue::reflect(TypeBuilder<Privacy_TapToContinue>& t)
{
    t.name("Privacy_TapToContinue").base<Behaviour>();
    t.field("MainMenu_Canvas", &Privacy_TapToContinue::MainMenu_Canvas);
    t.field("Privacy_Panel", &Privacy_TapToContinue::Privacy_Panel);
    t.field("Loading_Canvas", &Privacy_TapToContinue::Loading_Canvas);
    t.field("ObjectToEnable", &Privacy_TapToContinue::ObjectToEnable);
    t.field("Cross_Promo_Ad", &Privacy_TapToContinue::Cross_Promo_Ad);
    t.field("Text_Object", &Privacy_TapToContinue::Text_Object);
    t.field("text1", &Privacy_TapToContinue::text1);
    t.field("text2", &Privacy_TapToContinue::text2);
    t.field("text3", &Privacy_TapToContinue::text3);
    t.field("waittimer1", &Privacy_TapToContinue::waittimer1);
    t.field("waittimer2", &Privacy_TapToContinue::waittimer2);
    t.field("waittimer3", &Privacy_TapToContinue::waittimer3);
    t.field("Source", &Privacy_TapToContinue::Source);
    t.asset("Clip", &Privacy_TapToContinue::Clip, AssetKind::Clip);
    t.op("Accept_function", &Privacy_TapToContinue::Accept_function);
    t.op("Decline_function", &Privacy_TapToContinue::Decline_function);
    t.op("TapTo_ContinueFun", &Privacy_TapToContinue::TapTo_ContinueFun);
    t.op("Button_Sound", &Privacy_TapToContinue::Button_Sound);
    t.op("TextOneon", &Privacy_TapToContinue::TextOneon);
    t.op("Text_Two_on", &Privacy_TapToContinue::Text_Two_on);
    t.op("Text_three_on", &Privacy_TapToContinue::Text_three_on);
    t.op("end", &Privacy_TapToContinue::end);
    t.op("LoadingOff", &Privacy_TapToContinue::LoadingOff);
}

extern template const TypeInfo& TypeRegistry::add<Privacy_TapToContinue>();

} // namespace fg
