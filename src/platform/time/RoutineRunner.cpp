/*
 * Steps frame routines stored in one vector: a routine is stored only when its first step asks for
 * more, and each pass closes the gaps left by ended ones.
 */
#include "platform/time/RoutineRunner.h"

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace fg {

bool RoutineRunner::ownerAlive(const Routine& r)
{
    // The component's own enabled switch is not tested here.
    Component* c = r.owner.get();
    return c && !c->isDestroying() && c->object().activeInHierarchy();
}

void RoutineRunner::start(Component& owner, Step step)
{
    Routine routine { AnyComponentRef(&owner), std::move(step) };
    // Like a coroutine, the first step runs at once.
    if (routine.step()) {
        routines_.push_back(std::move(routine));
    }
}

void RoutineRunner::runAll()
{
    const std::size_t count = routines_.size();
    std::size_t out = 0;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        if (i >= count) {
            // Started during this pass: keep for the next frame.
            routines_[out++] = std::move(routines_[i]);
            continue;
        }
        bool keep = false;
        if (ownerAlive(routines_[i])) {
            // Moved out for the call, since a step that starts another routine can reallocate the
            // vector under the running function.
            Step step = std::move(routines_[i].step);
            keep = step();
            routines_[i].step = std::move(step);
        }
        if (keep) {
            // If the middle one of three routines ends, the third moves from slot 2 to slot 1 and
            // the size becomes 2.
            if (out != i) {
                routines_[out] = std::move(routines_[i]);
            }
            ++out;
        }
    }
    routines_.resize(out);
}

void RoutineRunner::clear()
{
    routines_.clear();
}

} // namespace fg
