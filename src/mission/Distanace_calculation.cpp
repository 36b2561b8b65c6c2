/*
 * Measures each frame how far the carrying object is from the mission's final target and writes
 * the result to a text and a slider. The tag lookups happen at start; after that update works from
 * the stored references and searches again only for the target.
 */
#include "mission/Distanace_calculation.h"

#include "platform/scene/World.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <glm/geometric.hpp>

#include <charconv>

namespace fg {

void Distanace_calculation::start()
{
    Distance_text = world().findWithTag("DistanceText");
    Target = world().findWithTag("FinalTarget");
    SliderDistance = world().findWithTag("DistanceSlider");
}

void Distanace_calculation::update()
{
    SceneObject* target = Target.get();
    if (!target) {
        target = world().findWithTag("FinalTarget");
        Target = target;
        // With no target the frame ends here, so both read-outs keep what they last showed.
        if (!target) {
            return;
        }
    }
    Distance = glm::distance(transform().position(), target->transform().position());
    Distance_value = static_cast<int>(Distance);
    if (SceneObject* o = Distance_text.get()) {
        if (auto* text = o->getComponent<Text>()) {
            // Written in place (a short string never allocates): the read-out changes most frames.
            char digits[16];
            const auto result = std::to_chars(digits, digits + sizeof digits, Distance_value);
            text->text.assign(digits, result.ptr);
        }
    }
    if (SceneObject* o = SliderDistance.get()) {
        if (auto* slider = o->getComponent<Slider>()) {
            // With a maximum of 1000, a distance of 250.7 is cut to 250 and sets the slider to
            // 750.
            slider->setValue(slider->max() - static_cast<float>(Distance_value));
        }
    }
}

} // namespace fg
