#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

namespace fg {

class World;

/// A view into the scene. Of the enabled and active cameras, the one with the highest `depth`
/// draws (the earliest made among equals).
class Camera : public Behaviour {
public:
    float depth = 0.0f;
    float fov = 60.0f; ///< vertical field of view, degrees, 1-179
    float nearClip = 0.3f; ///< metres, > 0
    float farClip = 1000.0f; ///< metres, > nearClip
    Color background { 0.53f, 0.75f, 0.92f, 1.0f }; ///< cleared to where no sky is drawn

    /// The camera that draws now, or null when none is enabled and active.
    static Camera* current(const World& world);

    /// World to view: the camera's position and rotation undone, with z flipped into OpenGL's
    /// looking-down-minus-z convention (the only place the game's frame is flipped).
    glm::mat4 view() const;
    /// The view from where the camera is drawn this frame (see PoseInterpolation), and that place.
    glm::mat4 drawView() const;
    glm::vec3 drawPosition() const;
    /// The view from a world pose.
    static glm::mat4 viewFrom(const glm::vec3& position, const glm::quat& rotation);
    /// View to clip space for an OpenGL viewport of `aspect` (width / height); `farScale` scales
    /// the far plane (the quality preset's draw distance).
    glm::mat4 projection(float aspect, float farScale = 1.0f) const;

    static void reflect(TypeBuilder<Camera>& t);
};

inline void Camera::reflect(TypeBuilder<Camera>& t)
{
    t.name("Camera").base<Behaviour>();
    t.field("depth", &Camera::depth);
    t.field("fov", &Camera::fov);
    t.field("near", &Camera::nearClip);
    t.field("far", &Camera::farClip);
    t.field("background", &Camera::background);
}

extern template const TypeInfo& TypeRegistry::add<Camera>();

} // namespace fg
