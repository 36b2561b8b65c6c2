/*
 * Holds the enabled switch and tells the world when it flips; writes through reflection take the
 * same setter.
 */
#include "platform/scene/Behaviour.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace fg {

void Behaviour::setEnabled(bool enabled)
{
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    SceneObject& o = object();
    // On an inactive object or a dying behaviour only the flag changes.
    if (o.activeInHierarchy() && !isDestroying()) {
        o.world().setLive(*this, enabled);
    }
}

void Behaviour::reflect(TypeBuilder<Behaviour>& t)
{
    t.name("Behaviour").base<Component>();
    t.property<bool>("enabled", &Behaviour::enabled, &Behaviour::setEnabled);
}

} // namespace fg
