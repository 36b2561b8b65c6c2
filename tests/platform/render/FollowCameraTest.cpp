#include "TestFlight.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/physics/PoseInterpolation.h"
#include "platform/render/Camera.h"
#include "platform/render/FollowCamera.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <memory>
#include <vector>

namespace fg::test {
namespace {

struct CameraPose {
    glm::vec3 position;
    glm::quat rotation;
};

/// A plane flying a fast banked circle and a follow camera on it, run at one frame rate.
class FollowRig {
public:
    explicit FollowRig(float moveSpeed = 5.0f)
    {
        addPhysics(engine);
        World& world = engine.world();
        plane = &world.createObject("Plane");
        auto& rb = plane->addComponent<Rigidbody>();
        rb.kinematic = true;
        flight = &plane->addComponent<CircleFlight>();
        SceneObject& cam = world.createObject("Camera");
        cam.addComponent<Camera>();
        follow = &cam.addComponent<FollowCamera>();
        follow->target = plane;
        follow->moveSpeed = moveSpeed;
    }
    /// Runs frames of 1 / fps seconds until `seconds` of game time have passed.
    void runUntil(double seconds, double fps, const std::function<void()>& eachFrame = {})
    {
        while (engine.time().time() + 0.5 / fps < seconds) {
            engine.runFrame(static_cast<float>(1.0 / fps));
            if (eachFrame) {
                eachFrame();
            }
        }
    }
    CameraPose pose() const
    {
        const Transform& t = follow->transform();
        return { t.position(), t.rotation() };
    }
    /// Angle in degrees between the camera's forward and the direction to the plane as drawn.
    float angleToPlane() const
    {
        const Transform& t = follow->transform();
        const glm::vec3 to
            = glm::normalize(PoseInterpolation::drawPose(plane->transform()).position - t.position());
        return glm::degrees(std::acos(std::clamp(glm::dot(to, t.forward()), -1.0f, 1.0f)));
    }

    Engine engine;
    SceneObject* plane = nullptr;
    CircleFlight* flight = nullptr;
    FollowCamera* follow = nullptr;
};

float angleBetween(const glm::quat& a, const glm::quat& b)
{
    return glm::degrees(2.0f * std::acos(std::clamp(std::abs(glm::dot(a, b)), 0.0f, 1.0f)));
}

// The same flight filmed at 30, 60 and 144 frames per second: at every whole second the camera is
// in the same place within 3 cm and looks the same way within 0.1 degrees.
TEST(FollowCameraTest, SameFlightAtAnyFrameRateGivesTheSameCameraPose)
{
    for (const float speed : { 5.0f, 22.0f }) {
        std::vector<std::vector<CameraPose>> filmed;
        for (const double fps : { 30.0, 60.0, 144.0 }) {
            FollowRig rig(speed);
            std::vector<CameraPose> poses;
            for (int second = 1; second <= 5; ++second) {
                rig.runUntil(second, fps);
                poses.push_back(rig.pose());
            }
            filmed.push_back(poses);
        }
        float worstMetres = 0.0f;
        float worstDegrees = 0.0f;
        for (std::size_t rate = 1; rate < filmed.size(); ++rate) {
            for (std::size_t s = 0; s < filmed[0].size(); ++s) {
                worstMetres
                    = std::max(worstMetres, glm::length(filmed[rate][s].position - filmed[0][s].position));
                worstDegrees
                    = std::max(worstDegrees, angleBetween(filmed[rate][s].rotation, filmed[0][s].rotation));
                SCOPED_TRACE("moveSpeed " + std::to_string(speed) + ", rate " + std::to_string(rate)
                    + ", second " + std::to_string(s + 1));
                EXPECT_LT(glm::length(filmed[rate][s].position - filmed[0][s].position), 0.03f);
                EXPECT_LT(angleBetween(filmed[rate][s].rotation, filmed[0][s].rotation), 0.1f);
            }
        }
        std::cout << "moveSpeed " << speed << ": 60 and 144 fps differ from 30 fps by at most " << worstMetres
                  << " m and " << worstDegrees << " degrees\n";
    }
}

// At 150 m/s in a banked turn the plane stays near the middle of the view and close, at a steady
// frame rate and through a 0.1 s stall.
TEST(FollowCameraTest, KeepsAPlaneAt150MetresASecondInView)
{
    for (const double fps : { 30.0, 144.0 }) {
        FollowRig rig(5.0f);
        float worstAngle = 0.0f;
        float farthest = 0.0f;
        const auto watch = [&] {
            worstAngle = std::max(worstAngle, rig.angleToPlane());
            farthest = std::max(farthest,
                glm::length(rig.follow->transform().position() - rig.plane->transform().position()));
        };
        rig.runUntil(4.0, fps, watch);
        rig.engine.runFrame(0.1f);
        watch();
        rig.runUntil(6.0, fps, watch);
        SCOPED_TRACE(fps);
        // Looked at 1.5 m above its middle: within a few degrees of the middle of a 60 degree view.
        EXPECT_LT(worstAngle, 8.0f);
        // 17.5 m of offset plus the lag of about v / moveSpeed = 30 m.
        EXPECT_LT(farthest, 17.5f + 150.0f / 5.0f + 5.0f);
    }
}

// Switching to another plane some 350 m away glides: no frame moves the camera by more than a tenth
// of the way or turns it by more than 10 degrees, and after 1.5 s it sits behind the new plane.
TEST(FollowCameraTest, GlidesToANewTarget)
{
    FollowRig rig(5.0f);
    SceneObject& other = rig.engine.world().createObject("Other");
    other.transform().setPosition({ 300.0f, 100.0f, 0.0f });
    rig.runUntil(2.0, 60.0);
    rig.follow->setTarget(&other);
    CameraPose last = rig.pose();
    const float way
        = glm::length(other.transform().position() + glm::vec3(0.0f, 4.0f, -17.0f) - last.position);
    float biggestStep = 0.0f;
    float biggestTurn = 0.0f;
    rig.runUntil(3.5, 60.0, [&] {
        const CameraPose now = rig.pose();
        biggestStep = std::max(biggestStep, glm::length(now.position - last.position));
        biggestTurn = std::max(biggestTurn, angleBetween(now.rotation, last.rotation));
        last = now;
    });
    EXPECT_LT(biggestStep, 0.1f * way);
    EXPECT_LT(biggestTurn, 10.0f);
    const glm::vec3 behind = other.transform().position() + glm::vec3(0.0f, 4.0f, -17.0f);
    EXPECT_LT(glm::length(rig.pose().position - behind), 1.0f);
    const Transform& cam = rig.follow->transform();
    const glm::vec3 gaze = other.transform().position() + glm::vec3(0.0f, 1.5f, 0.0f) - cam.position();
    EXPECT_GT(glm::dot(glm::normalize(gaze), cam.forward()), std::cos(glm::radians(1.0f)));
}

// With no target the rig looks for the first active object of its tag, and moves over to another
// one when that goes; a frozen game holds the camera.
TEST(FollowCameraTest, FollowsByTagAndHoldsWhileFrozen)
{
    Engine engine;
    World& world = engine.world();
    SceneObject& a = world.createObject("A");
    a.setTag("Plane");
    a.transform().setPosition({ 0.0f, 10.0f, 0.0f });
    SceneObject& b = world.createObject("B");
    b.setTag("Plane");
    b.transform().setPosition({ 100.0f, 10.0f, 0.0f });
    auto& follow = world.createObject("Camera").addComponent<FollowCamera>();
    follow.targetTag = "Plane";
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(follow.currentTarget(), &a);
    EXPECT_LT(glm::length(follow.transform().position() - glm::vec3(0.0f, 14.0f, -17.0f)), 1e-3f);
    a.setActive(false);
    engine.time().setTimeScale(0.0f);
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(follow.currentTarget(), &b);
    EXPECT_LT(glm::length(follow.transform().position() - glm::vec3(0.0f, 14.0f, -17.0f)), 1e-3f);
    engine.time().setTimeScale(1.0f);
    for (int i = 0; i < 120; ++i) {
        engine.runFrame(1.0f / 60.0f);
    }
    EXPECT_LT(glm::length(follow.transform().position() - glm::vec3(100.0f, 14.0f, -17.0f)), 0.5f);
}

} // namespace
} // namespace fg::test
