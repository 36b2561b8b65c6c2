/*
 * Decides at scene start whether the main menu appears at once or the opening layout waits for a
 * tap. The tap starts a chain of delayed calls in which each caption step schedules the next by
 * name, so renaming a step means changing the string that schedules it. The chain ends in
 * LoadingOff, which swaps the loading canvas for the menu.
 */
#include "frontend/Privacy_TapToContinue.h"

#include "platform/core/Engine.h"
#include "state/PrefKeys.h"

namespace fg {
void Privacy_TapToContinue::start()
{
    if (Text* line = Text_Object.get()) {
        line->setEnabled(false);
    }
    Preferences& prefs = engine().prefs();
    if (prefs.getInt(PrefKeys::kFirstTimePanel) != 0) {
        show(MainMenu_Canvas, true);
        show(Privacy_Panel, false);
        for (const ObjectRef& o : ObjectToEnable) {
            show(o, true);
        }
        return;
    }
    // The first launch: the opening layout stays as the scene has it until the tap.
    show(Privacy_Panel, false);
    prefs.setInt(PrefKeys::kFirstTimePanel, 1);
}

void Privacy_TapToContinue::Button_Sound()
{
    if (AudioSource* source = Source.get()) {
        source->playOneShot(Clip);
    }
}

void Privacy_TapToContinue::menuUsable()
{
    show(Privacy_Panel, false);
    for (const ObjectRef& o : ObjectToEnable) {
        show(o, true);
    }
}

void Privacy_TapToContinue::Accept_function()
{
    // The answer is not stored: accept and decline both just close the panel.
    Button_Sound();
    show(MainMenu_Canvas, true);
    menuUsable();
}

void Privacy_TapToContinue::Decline_function()
{
    Accept_function();
}

void Privacy_TapToContinue::TapTo_ContinueFun()
{
    Button_Sound();
    menuUsable();
    // With caption waits of 2, 3 and 2 seconds the menu appears about 1 + 2 + 3 + 2 + 0.2 = 8.2
    // seconds after the tap.
    engine().schedule(*this, "TextOneon", kFirstCaptionDelay);
}

void Privacy_TapToContinue::TextOneon()
{
    // A missing caption line only skips the text; the next step is still scheduled, so the menu is
    // reached anyway.
    if (Text* line = Text_Object.get()) {
        line->setEnabled(true);
        line->text = text1;
    }
    engine().schedule(*this, "Text_Two_on", waittimer1);
}

void Privacy_TapToContinue::Text_Two_on()
{
    if (Text* line = Text_Object.get()) {
        line->text = text2;
    }
    engine().schedule(*this, "Text_three_on", waittimer2);
}

void Privacy_TapToContinue::Text_three_on()
{
    if (Text* line = Text_Object.get()) {
        line->text = text3;
    }
    engine().schedule(*this, "end", waittimer3);
}

void Privacy_TapToContinue::end()
{
    engine().schedule(*this, "LoadingOff", kLoadingOffDelay);
}

void Privacy_TapToContinue::LoadingOff()
{
    show(Loading_Canvas, false);
    show(MainMenu_Canvas, true);
    // Any value other than 1 leaves this object as it was.
    if (engine().prefs().getInt(PrefKeys::kFirstRunComplete) == 1) {
        show(Cross_Promo_Ad, true);
    }
}

} // namespace fg
