#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/physics/PoseInterpolation.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

namespace fg::test {
namespace {

/// A plane crossing the view of a still camera at 70 m/s, 150 m away, on a 1280 x 720 screen.
class Crossing {
public:
    explicit Crossing(bool interpolate)
    {
        addPhysics(engine);
        World& world = engine.world();
        plane = &world.createObject("Plane");
        plane->transform().setPosition({ -60.0f, 50.0f, 150.0f });
        auto& rb = plane->addComponent<Rigidbody>();
        rb.gravity = false;
        rb.interpolate = interpolate;
        rb.setVelocity({ 70.0f, 0.0f, 0.0f });
        wing = &world.createObject("Wing", plane);
        wing->transform().setLocalPosition({ 5.0f, 0.0f, 0.0f });
        SceneObject& eye = world.createObject("Camera");
        eye.transform().setPosition({ 0.0f, 50.0f, 0.0f });
        camera = &eye.addComponent<Camera>();
    }
    /// The plane's drawn position in screen pixels (x right).
    float screenX() const
    {
        const glm::mat4 clip = camera->projection(1280.0f / 720.0f) * camera->drawView();
        const glm::vec4 p = clip * glm::vec4(PoseInterpolation::drawPose(plane->transform()).position, 1.0f);
        return (p.x / p.w * 0.5f + 0.5f) * 1280.0f;
    }
    /// The spread of the plane's on-screen steps from frame to frame over 1.2 s at `fps`, as a
    /// share of the mean step: 0 is perfectly even motion.
    float judder(double fps)
    {
        std::vector<float> steps;
        float last = screenX();
        for (double t = 0.0; t < 1.2; t += 1.0 / fps) {
            engine.runFrame(static_cast<float>(1.0 / fps));
            const float x = screenX();
            if (t > 0.1) { // after the first step has given every body two poses
                steps.push_back(x - last);
            }
            last = x;
        }
        const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
        float mean = 0.0f;
        for (float s : steps) {
            mean += s / static_cast<float>(steps.size());
        }
        return (*hi - *lo) / mean;
    }

    Engine engine;
    SceneObject* plane = nullptr;
    SceneObject* wing = nullptr;
    Camera* camera = nullptr;
};

// At 60 and 144 Hz a body drawn at its step poses moves by a whole step on some frames and not at
// all on others; drawn between its steps it moves evenly (what is left is the perspective).
TEST(InterpolationTest, DrawnBetweenStepsAPlaneMovesEvenlyOnScreen)
{
    for (const double fps : { 60.0, 144.0 }) {
        const float before = Crossing(false).judder(fps);
        const float after = Crossing(true).judder(fps);
        std::cout << "judder at " << fps << " Hz: step poses " << before << ", interpolated " << after
                  << " (spread of the per-frame screen step / its mean)\n";
        EXPECT_GT(before, 0.9f) << fps;
        EXPECT_LT(after, 0.1f) << fps;
    }
}

// Game code reads the step pose; what rides on the body is drawn with it; a body that code moves
// is drawn where it was put at once, not slid there.
TEST(InterpolationTest, LogicKeepsTheStepPoseAndATeleportIsNotSmoothed)
{
    Crossing c(true);
    c.engine.runFrame(0.02f);
    c.engine.runFrame(0.01f); // half-way to the next step
    const glm::vec3 step = c.plane->transform().position();
    const glm::vec3 drawn = PoseInterpolation::drawPose(c.plane->transform()).position;
    EXPECT_NEAR(step.x - drawn.x, 70.0f * 0.02f * 0.5f, 1e-3f);
    EXPECT_NEAR(PoseInterpolation::drawPose(c.wing->transform()).position.x, drawn.x + 5.0f, 1e-3f);
    c.plane->transform().setPosition({ 500.0f, 10.0f, 0.0f });
    EXPECT_EQ(PoseInterpolation::drawPose(c.plane->transform()).position, glm::vec3(500.0f, 10.0f, 0.0f));
    c.engine.runFrame(0.02f);
    c.engine.runFrame(0.005f);
    const glm::vec3 after = PoseInterpolation::drawPose(c.plane->transform()).position;
    EXPECT_NEAR(after.x, 500.0f + 70.0f * 0.02f * 0.75f, 1e-3f); // from where it was put
}

} // namespace
} // namespace fg::test
