/*
 * start schedules destroyObject by its registered name, so the string and the op must match.
 */
#include "ambient/SelfDestroyScript.h"

#include "platform/core/Engine.h"
#include "platform/scene/World.h"

namespace fg {

void SelfDestroyScript::start()
{
    engine().schedule(*this, "destroyObject", kLifetime);
}

void SelfDestroyScript::destroyObject()
{
    world().destroy(object());
}

} // namespace fg
