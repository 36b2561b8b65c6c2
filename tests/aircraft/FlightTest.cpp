/*
 * Flies each plane prefab through the full chain of virtual axes, flight model and physics.
 * SetUp() loads the prefab, lays a flat runway, stands the plane on its wheels and lets it settle.
 * The test then takes off at full throttle, checks a hands-off climb and finally throws random
 * stick input at the plane for ten minutes. Time advances only through steps(), so step counts
 * stand for durations, at 50 to the second.
 */
#include "aircraft/AeroplaneController.h"
#include "app/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSetup.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/World.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace fg {
namespace {

// Runway each category needs to lift off at full throttle from a standstill, metres.
constexpr float kSmallRunway = 150.0f;
constexpr float kPassengerRunway = 400.0f;
constexpr float kCargoRunway = 600.0f;

struct FlightCase {
    const char* plane;
    float maxLiftOffDistance; ///< metres of runway from brake release to the wheels leaving it
};

// Lets GoogleTest print the plane's name in its messages instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const FlightCase& c)
{
    return os << c.plane;
}

bool finite(const glm::vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool finite(const glm::quat& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// One plane from its prefab on a long flat runway, flown through the virtual axes like a player.
// The runway is a flat height field as long as the take-off runs need.
class Flight : public ::testing::TestWithParam<FlightCase> {
protected:
    void SetUp() override
    {
        registerAllTypes(TypeRegistry::global());
        addPhysics(engine);
        addInput(engine);
        input = engine.service<VirtualInput>();
        const std::string file
            = std::string(FG_CONTENT_DIR) + "/prefabs/planes/" + GetParam().plane + ".json";
        engine.scenes().setContentRoot(FG_CONTENT_DIR);
        auto error = engine.scenes().loadFileNow(file);
        ASSERT_FALSE(error.has_value()) << error->describe();
        plane = engine.world().find(std::string("/") + GetParam().plane);
        ASSERT_NE(plane, nullptr);
        body = plane->getComponent<Rigidbody>();
        model = plane->getComponent<AeroplaneController>();
        ASSERT_NE(body, nullptr);
        ASSERT_NE(model, nullptr);
        wheels = findWheels(*plane);
        // Later code relies on a filled list: with no wheels, airborne() would report true on the
        // ground.
        ASSERT_EQ(wheels.size(), 3u);

        SceneObject& runway = engine.world().createObject("Runway");
        // With the field spreading from this corner, the ground covers x from -3000 to 3000 and z
        // from -500 to 7500. The plane at the origin therefore has 7500 m ahead along z, its
        // take-off direction.
        runway.transform().setPosition({ -3000.0f, 0.0f, -500.0f });
        auto& ground = runway.addComponent<TerrainCollider>();
        ground.resolution = 2;
        ground.size = { 6000.0f, 1.0f, 8000.0f };

        // Wheels fully extended just touching the runway.
        float lowest = 0.0f;
        // Finds how far the lowest wheel reaches below the plane's origin. For example, a hub 1.0
        // below with radius 0.4 and travel 0.3 gives -1.7, so the plane is raised to 1.7. Heights
        // are relative, so the prefab's own position does not matter.
        for (WheelCollider* w : wheels) {
            const float y = w->transform().position().y - plane->transform().position().y - w->radius
                - w->suspensionDistance;
            lowest = std::min(lowest, y);
        }
        plane->transform().setPosition({ 0.0f, -lowest, 0.0f });
        steps(100); // settle on the gear with the engine idle
    }

    // Walks the hierarchy depth first, because wheels may sit at any level below the plane. It
    // takes one wheel from each object.
    static std::vector<WheelCollider*> findWheels(SceneObject& o)
    {
        std::vector<WheelCollider*> out;
        if (auto* w = o.getComponent<WheelCollider>()) {
            out.push_back(w);
        }
        for (Transform* child : o.transform().children()) {
            auto more = findWheels(child->object());
            out.insert(out.end(), more.begin(), more.end());
        }
        return out;
    }

    // One wheel on the ground is enough to count as not airborne.
    bool airborne() const
    {
        for (const WheelCollider* w : wheels) {
            if (w->isGrounded()) {
                return false;
            }
        }
        return true;
    }

    bool stateFinite() const
    {
        return finite(body->position()) && finite(body->velocity()) && finite(body->angularVelocity())
            && finite(body->rotation()) && std::isfinite(model->ForwardSpeed())
            && std::isfinite(model->Altitude()) && std::isfinite(model->Throttle());
    }

    // Each frame lasts exactly one fixed time step, which keeps frames and physics in pace.
    void steps(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine.runFrame(engine.time().fixedDeltaTime());
        }
    }

    Engine engine;
    VirtualInput* input = nullptr;
    SceneObject* plane = nullptr;
    Rigidbody* body = nullptr;
    AeroplaneController* model = nullptr;
    std::vector<WheelCollider*> wheels;
};

TEST_P(Flight, LiftsOffClimbsAndStaysFiniteUnderRandomSticks)
{
    constexpr int kStepsPerSecond = 50;
    // Both references are taken after the plane has settled, so sinking onto the gear does not
    // count as movement.
    const float startZ = body->position().z;
    const float groundY = body->position().y;
    ASSERT_FALSE(airborne());

    // Full throttle, sticks centred, until the wheels have left the runway for a whole second.
    input->setAxis("Vertical", 1.0f);
    float liftOffZ = 0.0f;
    int airborneSteps = 0;
    // Ends after 3000 steps, or sooner once 50 steps in a row were airborne. A bounce that touches
    // down again resets the count.
    for (int step = 0; step < 60 * kStepsPerSecond && airborneSteps < kStepsPerSecond; ++step) {
        steps(1);
        if (!airborne()) {
            airborneSteps = 0;
        } else if (airborneSteps++ == 0) {
            // The post-increment makes this run only on the first step of an airborne stretch, so
            // after a bounce the later lift-off replaces the earlier one.
            liftOffZ = body->position().z;
        }
    }
    ASSERT_EQ(airborneSteps, kStepsPerSecond) << "still on the runway after a minute";
    const float liftOffDistance = liftOffZ - startZ;
    // Puts the measured distance in the test report, where it can be compared with the limit even
    // when the test passes.
    RecordProperty("liftOffDistance", std::to_string(liftOffDistance));
    EXPECT_LT(liftOffDistance, GetParam().maxLiftOffDistance);
    EXPECT_GT(liftOffDistance, 0.0f);

    // With the sticks still centred it keeps climbing, nose level and wings level.
    const float liftOffHeight = body->position().y - groundY;
    // 20 seconds are 1000 steps; gaining 30 m in that time is an average climb of 1.5 m/s. The
    // height is counted from one second after lift-off, when the loop above ended.
    steps(20 * kStepsPerSecond);
    EXPECT_GT(body->position().y - groundY - liftOffHeight, 30.0f);
    // 0.02 rad is about 1.1 degrees.
    EXPECT_NEAR(model->PitchAngle(), 0.0f, 0.02f);
    EXPECT_NEAR(model->RollAngle(), 0.0f, 0.02f);

    // Ten minutes of random sticks and rudder, a new setting every half second.
    std::mt19937 random(20261223u);
    std::uniform_real_distribution<float> stick(-1.0f, 1.0f);
    // 30000 steps with a new setting every 25 make 1200 settings. The throttle axis is not touched
    // and stays at full.
    for (int i = 0; i < 600 * kStepsPerSecond; ++i) {
        if (i % (kStepsPerSecond / 2) == 0) {
            input->setAxis("Mouse X", stick(random));
            input->setAxis("Mouse Y", stick(random));
            input->setAxis("Horizontal", stick(random));
        }
        steps(1);
        // Stops at the first bad step, so the message gives the moment the state broke down. Where
        // the plane goes, or whether it hits the ground, is not judged.
        ASSERT_TRUE(stateFinite()) << "after " << i << " steps of random sticks";
    }
}

// The function at the end names each test after its plane. GoogleTest needs such names to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Planes, Flight,
    ::testing::Values(FlightCase { "SmallPlane0", kSmallRunway }, FlightCase { "SmallPlane1", kSmallRunway },
        FlightCase { "SmallPlane2", kSmallRunway }, FlightCase { "PassengerPlane0", kPassengerRunway },
        FlightCase { "PassengerPlane1", kPassengerRunway },
        FlightCase { "PassengerPlane2", kPassengerRunway }, FlightCase { "CargoPlane0", kCargoRunway },
        FlightCase { "CargoPlane1", kCargoRunway }, FlightCase { "CargoPlane2", kCargoRunway }),
    [](const auto& info) { return std::string(info.param.plane); });

} // namespace
} // namespace fg
