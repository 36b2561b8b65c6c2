/*
 * start books destroyObject through its registered op name, so the two strings must stay equal.
 */
#include "ambient/cessnaFlying.h"

#include "platform/core/Engine.h"
#include "platform/scene/World.h"

namespace fg {

void cessnaFlying::start()
{
    engine().schedule(*this, "destroyObject", kLifetime);
}

void cessnaFlying::destroyObject()
{
    world().destroy(object());
}

} // namespace fg
