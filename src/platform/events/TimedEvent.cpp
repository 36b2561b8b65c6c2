/*
 * Schedules its own "fire" operation through the engine, once or repeatedly, and runs its bindings
 * then.
 */
#include "platform/events/TimedEvent.h"

#include "platform/core/Engine.h"
#include "platform/ui/Bindings.h"

#include <algorithm>

namespace fg {

void TimedEvent::start()
{
    if (armOnStart) {
        arm();
    }
}

void TimedEvent::arm()
{
    // A negative delay counts as 0.
    const double first = std::max(0.0f, delay);
    if (repeat) {
        engine().scheduleRepeating(*this, "fire", first, std::max(0.0f, period));
    } else {
        engine().schedule(*this, "fire", first);
    }
}

void TimedEvent::fire()
{
    // Counted first, so handlers see this firing included.
    ++fired;
    callBindings(onFire, *this, "onFire");
}

} // namespace fg
