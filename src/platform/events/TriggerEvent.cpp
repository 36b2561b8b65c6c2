/*
 * Filters trigger contacts by tag, then updates the counters before running the bindings, so a
 * binding that reads them already sees the event.
 */
#include "platform/events/TriggerEvent.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace fg {

bool TriggerEvent::counts(const Collider& other) const
{
    return tag.empty() || other.object().compareTag(tag);
}

void TriggerEvent::onTriggerEnter(Collider& other)
{
    if (!counts(other)) {
        return;
    }
    ++entered;
    ++inside;
    callBindings(onEnter, *this, "onEnter");
}

void TriggerEvent::onTriggerExit(Collider& other)
{
    if (!counts(other)) {
        return;
    }
    ++exited;
    // Held at zero: `tag` can change between a collider's enter and its exit.
    inside = std::max(0, inside - 1);
    callBindings(onExit, *this, "onExit");
}

} // namespace fg
