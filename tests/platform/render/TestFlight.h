#pragma once

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneObject.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace fg::test {

/// Flies its kinematic body along a climbing, banked circle, one pose per physics step, so that
/// the flight is the same whatever the frame rate: `speed` m/s on a circle of `radius` metres.
class CircleFlight : public Behaviour {
public:
    float speed = 150.0f;
    float radius = 400.0f;
    float climb = 5.0f; ///< m/s
    int steps = 0;

    glm::vec3 positionAt(float t) const
    {
        const float a = speed / radius * t;
        return { radius * (1.0f - std::cos(a)), 100.0f + climb * t, radius * std::sin(a) };
    }
    glm::quat rotationAt(float t) const
    {
        const float a = speed / radius * t;
        // Heading along the circle's tangent, banked 30 degrees into the turn.
        return glm::angleAxis(a, glm::vec3(0, 1, 0))
            * glm::angleAxis(glm::radians(-30.0f), glm::vec3(0, 0, 1));
    }
    void start() override
    {
        auto& t = transform();
        t.setPosition(positionAt(0.0f));
        t.setRotation(rotationAt(0.0f));
    }
    void fixedUpdate() override
    {
        ++steps;
        const float t = static_cast<float>(steps) * engine().time().fixedDeltaTime();
        auto* rb = object().getComponent<Rigidbody>();
        rb->movePosition(positionAt(t));
        rb->moveRotation(rotationAt(t));
    }

    static void reflect(TypeBuilder<CircleFlight>& t) { t.name("CircleFlight").base<Behaviour>(); }
};

} // namespace fg::test
