/*
 * Hides its object a fixed delay after each enabling, through a scheduled call by name.
 */
#include "pilot/TextDisapper.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneObject.h"

namespace fg {

void TextDisapper::onEnable()
{
    engine().schedule(*this, "Delay", kShownSeconds);
}

void TextDisapper::Delay()
{
    object().setActive(false);
}

} // namespace fg
