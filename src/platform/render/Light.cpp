/*
 * Finds the sun through a world lookup on each call and derives its direction from the object's
 * transform.
 */
#include "platform/render/Light.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace fg {

Light* Light::sun(const World& world)
{
    return world.findFirst<Light>();
}

glm::vec3 Light::direction() const
{
    return transform().forward();
}

} // namespace fg
