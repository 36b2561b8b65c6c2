/*
 * Drives the boost button's display beside the flight model's own boost. Color_Changing flips
 * Toggle, sets colour, blur and sound to match, and books ColorChangeDelay, which restores the
 * ready state whatever Toggle holds by then. FastMoving only passes the press on to the flight
 * model and shares no state with the display.
 */
#include "aircraft/Speed_Changing.h"

#include "aircraft/AeroplaneController.h"
#include "platform/core/Engine.h"
#include "platform/scene/World.h"

namespace fg {
namespace {

const Color kReady(1.0f, 1.0f, 1.0f, 1.0f);
const Color kBoosting(0.0f, 1.0f, 1.0f, 1.0f);

} // namespace

void Speed_Changing::start()
{
    Toggle = false;
}

void Speed_Changing::FastMoving()
{
    if (auto* plane = world().findFirst<AeroplaneController>()) {
        plane->Change_Speed();
    }
}

void Speed_Changing::Color_Changing()
{
    Image* image = SpeedBtn_img.get();
    Animator* blur = BlurPanel.get();
    AudioSource* source = Source.get();
    // Touches are refused until ColorChangeDelay allows them again, which keeps a second press
    // from reaching the switch-back branch during a boost.
    if (image) {
        image->receivesTouchesSwitch = false;
    }
    // The old value picks the branch, since Toggle already holds the new state by then: false
    // before the press means the boost display comes on.
    const bool wasOn = Toggle;
    Toggle = !Toggle;
    if (wasOn) {
        if (blur) {
            blur->setBool("BlurEnable", false);
            blur->setEnabled(true);
        }
        if (image) {
            image->color = kReady;
        }
        if (source) {
            source->stop();
        }
    } else {
        if (blur) {
            blur->setBool("BlurEnable", true);
        }
        if (image) {
            image->color = kBoosting;
        }
        if (source && !Clip.empty()) {
            source->playOneShot(Clip);
        }
    }
    // Booked in both branches, because touches were blocked in both and only the delayed call
    // unblocks them. The name must match the operation registered in reflect.
    engine().schedule(*this, "ColorChangeDelay", kBoostSeconds);
}

void Speed_Changing::ColorChangeDelay()
{
    if (Image* image = SpeedBtn_img.get()) {
        image->receivesTouchesSwitch = true;
        image->color = kReady;
    }
    Toggle = false;
    if (Animator* blur = BlurPanel.get()) {
        blur->setBool("BlurEnable", false);
        blur->setEnabled(true);
    }
    if (AudioSource* source = Source.get()) {
        source->stop();
    }
}

} // namespace fg
