/*
 * Casts rays into small hand-built scenes and compares the collider hit, the distance, the point
 * and the normal with values worked out from the geometry. The fixture supplies the physics world,
 * the object world and the engine. Rays are cast either straight after a scene is built or after a
 * step that carries a later change into the physics world. Parameterised tests run one body over a
 * table of shapes, changes, sizes or ties. Expected distances follow from the scene's dimensions,
 * so changing a position or size means working out the expected numbers again.
 */
#include "ContactRecorder.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace fg::test {
namespace {

// The parameterised fixtures below derive from this class and add only WithParamInterface, which
// is enough because ::testing::Test is already a base here.
class RaycastTest : public PhysicsFixture, public ::testing::Test {
protected:
    // A miss becomes the text "nothing", so a test can expect a miss with the same EXPECT_EQ as a
    // hit. A failure then prints a readable name, and an empty optional is not dereferenced.
    std::string hitName(const std::optional<RaycastHit>& hit) const
    {
        return hit ? hit->collider->object().name() : std::string("nothing");
    }
};

TEST_F(RaycastTest, NearestHitWithDistancePointAndNormal)
{
    box("Near", { 0.0f, 0.0f, 5.0f }, glm::vec3(1.0f));
    box("Far", { 0.0f, 0.0f, 10.0f }, glm::vec3(1.0f));
    // The 1 m box centred at z = 5 has its near face at 4.5. The direction is 2 long, so a
    // distance counted in direction lengths would read 2.25; the expected 4.5 shows that the ray
    // is normalised first.
    auto hit = physics.raycast(glm::vec3(0.0f), { 0.0f, 0.0f, 2.0f }); // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hitName(hit), "Near");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    // The limit of 4 m ends the ray half a metre before the near face at 4.5.
    EXPECT_FALSE(physics.raycast(glm::vec3(0.0f), { 0.0f, 0.0f, 1.0f }, 4.0f)); // too short
    EXPECT_FALSE(physics.raycast(glm::vec3(0.0f), { 0.0f, 0.0f, -1.0f }));
    // A zero direction cannot be normalised; the query must answer with no hit instead of a NaN
    // result.
    EXPECT_FALSE(physics.raycast(glm::vec3(0.0f), glm::vec3(0.0f)));
}

TEST_F(RaycastTest, LayerMaskPicksWhatTheRayCanHit)
{
    // The three boxes stand in line with their near faces at 2.5 (Ignored), 4.5 (Water) and 9.5
    // (Wall). Each mask below is therefore told apart by the first box it lets the ray see.
    SceneObject& water = box("Water", { 0.0f, 0.0f, 5.0f }, glm::vec3(1.0f));
    water.setLayer(engine.assets().layer("Water"));
    SceneObject& ignored = box("Ignored", { 0.0f, 0.0f, 3.0f }, glm::vec3(1.0f));
    ignored.setLayer(engine.assets().layer("Ignore Raycast"));
    box("Wall", { 0.0f, 0.0f, 10.0f }, glm::vec3(1.0f));
    const glm::vec3 o(0.0f);
    const glm::vec3 fwd(0.0f, 0.0f, 1.0f);
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(hitName(physics.raycast(o, fwd)), "Water"); // "Ignore Raycast" is left out by default
    EXPECT_EQ(hitName(physics.raycast(o, fwd, inf, PhysicsWorld::kAllLayers)), "Ignored");
    EXPECT_EQ(hitName(physics.raycast(o, fwd, inf, { "Water" })), "Water");
    EXPECT_EQ(hitName(physics.raycast(o, fwd, inf, { "Default" })), "Wall");
    // A layer name that does not exist adds nothing to the mask and raises no failure, and no box
    // here is on "UI", so the ray passes all three.
    EXPECT_EQ(hitName(physics.raycast(o, fwd, inf, { "UI", "No Such Layer" })), "nothing");
    // The layer is read when the ray is cast.
    water.setLayer(0);
    // No step runs between setLayer and this ray, so a layer stored at the last step would still
    // report Water.
    EXPECT_EQ(hitName(physics.raycast(o, fwd, inf, { "Water" })), "nothing");
}

TEST_F(RaycastTest, TriggersAreHitOnlyWhenAsked)
{
    // The zone stands in front of the wall, at 4.5 against 9.5, so a ray that wrongly counted
    // triggers would name it first.
    box("Zone", { 0.0f, 0.0f, 5.0f }, glm::vec3(1.0f)).getComponent<BoxCollider>()->trigger = true;
    box("Wall", { 0.0f, 0.0f, 10.0f }, glm::vec3(1.0f));
    const float inf = std::numeric_limits<float>::infinity();
    // The trigger argument is left at its default, which skips triggers. The next check has to
    // pass the range and the mask too, because the flag comes after them.
    EXPECT_EQ(hitName(physics.raycast(glm::vec3(0.0f), { 0.0f, 0.0f, 1.0f })), "Wall");
    EXPECT_EQ(
        hitName(physics.raycast(glm::vec3(0.0f), { 0.0f, 0.0f, 1.0f }, inf, PhysicsWorld::kAllLayers, true)),
        "Zone");
}

/// A ray never hits the shape it starts in, whatever its kind.
class StartInsideTest : public RaycastTest, public ::testing::WithParamInterface<int> { };

// The shell is centred at z = 0.5, so the ray starts inside it but off its centre. The box and the
// sphere reach from z = -1.5 to 2.5 and the capsule, lying along z, from -2.5 to 3.5. Reporting
// the inner side would thus give a hit at 2.5 or 3.5, well before the wall at 9.5. The second ray
// starts at z = -8, outside all three shapes, and shows that the shell can be hit at all.
TEST_P(StartInsideTest, RayFromInsideHitsWhatIsBeyond)
{
    SceneObject& shell = world.createObject("Shell");
    shell.transform().setPosition({ 0.0f, 0.0f, 0.5f });
    switch (GetParam()) {
    case 0:
        shell.addComponent<BoxCollider>().size = glm::vec3(4.0f);
        break;
    case 1:
        shell.addComponent<SphereCollider>().radius = 2.0f;
        break;
    default: {
        auto& capsule = shell.addComponent<CapsuleCollider>();
        capsule.radius = 2.0f;
        capsule.height = 6.0f;
        capsule.axis = 2;
        break;
    }
    }
    box("Wall", { 0.0f, 0.0f, 10.0f }, glm::vec3(1.0f));
    auto hit = physics.raycast(glm::vec3(0.0f), { 0.0f, 0.0f, 1.0f });
    EXPECT_EQ(hitName(hit), "Wall");
    // From outside, the shell is hit.
    EXPECT_EQ(hitName(physics.raycast({ 0.0f, 0.0f, -8.0f }, { 0.0f, 0.0f, 1.0f })), "Shell");
}

INSTANTIATE_TEST_SUITE_P(Shapes, StartInsideTest, ::testing::Values(0, 1, 2));

TEST_F(RaycastTest, ScaleAndCentreShapeTheCollider)
{
    // The collider's centre is scaled along with its size: the world centre is 10 + 2 × (-1) = 8
    // and the half size is 2 × 0.5 = 1, so the near face lies at 7. Leaving the centre unscaled
    // would give 8.
    SceneObject& o = box("Scaled", { 0.0f, 0.0f, 10.0f }, glm::vec3(1.0f));
    o.getComponent<BoxCollider>()->center = { 0.0f, 0.0f, -1.0f };
    o.transform().setLocalScale(glm::vec3(2.0f)); // 2 m box centred 2 m nearer
    auto hit = physics.raycast(glm::vec3(0.0f), { 0.0f, 0.0f, 1.0f });
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 7.0f, 1e-3f);
}

// A fixed collider's place in the physics world is refreshed only when something about it changed:
// each change below, made after the collider was already in place, must still show in the ray.
struct FixedChangeCase {
    const char* name;
    // A captureless lambda converts to this plain function pointer, which keeps the rows simple to
    // copy. It receives the box's parent, the box itself and a second possible parent, and changes
    // one thing about them.
    void (*change)(SceneObject& holder, SceneObject& box, SceneObject& elsewhere);
    float distance; // from the origin along +z to the box's near face
};

class FixedColliderChangeTest : public RaycastTest, public ::testing::WithParamInterface<FixedChangeCase> { };

// The first step and ray put the box in place at 10 - 1 = 9, so the change made afterwards has to
// be noticed as a change and cannot be picked up by the first insertion. Dropping that step would
// let the cases pass without testing the refresh.
TEST_P(FixedColliderChangeTest, ShowsInTheNextQuery)
{
    SceneObject& holder = world.createObject("Holder");
    holder.transform().setPosition({ 0.0f, 0.0f, 10.0f });
    SceneObject& o = box("Box", glm::vec3(0.0f), glm::vec3(2.0f));
    o.transform().setParent(&holder.transform());
    o.transform().setLocalPosition(glm::vec3(0.0f));
    SceneObject& elsewhere = world.createObject("Elsewhere");
    elsewhere.transform().setPosition({ 0.0f, 0.0f, 30.0f });
    step();
    auto hit = physics.raycast(glm::vec3(0.0f), { 0.0f, 0.0f, 1.0f });
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);

    GetParam().change(holder, o, elsewhere);
    step();
    // The second pass queries after a further step in which nothing moved. It catches a refresh
    // that shows the new place once and then falls back to the old one.
    for (int ray = 0; ray < 2; ++ray) { // and it stays there while nothing changes
        hit = physics.raycast(glm::vec3(0.0f), { 0.0f, 0.0f, 1.0f });
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, GetParam().distance, 1e-3f);
        step();
    }
}

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of FixedChangeCase. Failure messages then show the case name in place of the raw bytes of the
// struct.
void PrintTo(const FixedChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

// The distances are the new centre minus the half size. Moving the box gives 10 + 2 - 1 = 11 and
// moving its parent 5 - 1 = 4. Reparenting keeps the local position of zero, so the box lands on
// the new parent: 30 - 1 = 29. Shifting the collider's centre gives 10 - 3 - 1 = 6, and the 6 m
// size gives 10 - 3 = 7. The "nothing" row is the control at 9.
INSTANTIATE_TEST_SUITE_P(Changes, FixedColliderChangeTest,
    ::testing::Values(FixedChangeCase { "nothing", [](SceneObject&, SceneObject&, SceneObject&) {}, 9.0f },
        FixedChangeCase { "itself_moved",
            [](SceneObject&, SceneObject& b, SceneObject&) {
                b.transform().setLocalPosition({ 0.0f, 0.0f, 2.0f });
            },
            11.0f },
        FixedChangeCase { "parent_moved",
            [](SceneObject& h, SceneObject&, SceneObject&) {
                h.transform().setPosition({ 0.0f, 0.0f, 5.0f });
            },
            4.0f },
        FixedChangeCase { "reparented",
            [](SceneObject&, SceneObject& b, SceneObject& e) { b.transform().setParent(&e.transform()); },
            29.0f },
        FixedChangeCase { "centre_changed",
            [](SceneObject&, SceneObject& b, SceneObject&) {
                b.getComponent<BoxCollider>()->center = { 0.0f, 0.0f, -3.0f };
            },
            6.0f },
        FixedChangeCase { "size_changed",
            [](SceneObject&, SceneObject& b, SceneObject&) {
                b.getComponent<BoxCollider>()->size = glm::vec3(6.0f);
            },
            7.0f }),
    [](const ::testing::TestParamInfo<FixedChangeCase>& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, PartOfABodyMovedWithinItShowsInTheNextQuery)
{
    // Both parts belong to one kinematic body that itself stays at z = 10, so the only thing that
    // changes is where the parts sit within it. Noticing a move by comparing the body's own pose
    // would miss this.
    SceneObject& plane = world.createObject("Plane");
    plane.transform().setPosition({ 0.0f, 0.0f, 10.0f });
    auto& body = plane.addComponent<Rigidbody>();
    body.kinematic = true;
    SceneObject& wing = box("Wing", glm::vec3(0.0f), glm::vec3(2.0f));
    SceneObject& tail = box("Tail", glm::vec3(0.0f), glm::vec3(2.0f));
    for (SceneObject* part : { &wing, &tail }) {
        part->transform().setParent(&plane.transform());
    }
    wing.transform().setLocalPosition({ 0.0f, 0.0f, 0.0f });
    tail.transform().setLocalPosition({ 0.0f, 5.0f, 0.0f }); // above the ray
    step(2);
    ASSERT_EQ(hitName(physics.raycast(glm::vec3(0.0f), { 0.0f, 0.0f, 1.0f })), "Wing");
    // The two parts swap roles: the wing drops out of the ray's path and the tail enters it at 10
    // + 4 - 1 = 13. Stale part positions would still report the wing at 9.
    wing.transform().setLocalPosition({ 0.0f, -5.0f, 0.0f });
    tail.transform().setLocalPosition({ 0.0f, 0.0f, 4.0f });
    step();
    const auto hit = physics.raycast(glm::vec3(0.0f), { 0.0f, 0.0f, 1.0f });
    // The name is checked before the ASSERT because hitName accepts a miss, so a failure still
    // reports what was hit before the test stops.
    EXPECT_EQ(hitName(hit), "Tail");
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 13.0f, 1e-3f);
}

TEST_F(RaycastTest, TerrainIsHitFromAboveAndBelow)
{
    SceneObject& land = world.createObject("Land");
    land.transform().setPosition({ -50.0f, 0.0f, -50.0f }); // the corner: the field spans -50..50
    auto& terrain = land.addComponent<TerrainCollider>();
    // Three samples a side over 100 m put them 50 m apart. The fifth of the nine is the middle
    // one, at world x = z = 0, and its value of 1 is multiplied by the height of 10 m.
    terrain.resolution = 3;
    terrain.size = { 100.0f, 10.0f, 100.0f };
    terrain.setHeights({ 0, 0, 0, 0, 1, 0, 0, 0, 0 }); // a peak of 10 m in the middle
    land.setLayer(engine.assets().layer("Terrain"));
    auto hit = physics.raycast({ 0.0f, 50.0f, 0.0f }, { 0.0f, -1.0f, 0.0f }, 100.0f, { "Terrain" });
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 10.0f, 1e-3f);
    // x = 25 lies midway between the peak at x = 0 and the edge sample of height 0 at x = 50, so
    // linear interpolation gives 5.
    hit = physics.raycast({ 25.0f, 50.0f, 0.0f }, { 0.0f, -1.0f, 0.0f });
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 5.0f, 1e-3f); // halfway down the slope
    // From y = -5 up to the underside of the peak at y = 10 is 15 m, so the surface must be hit
    // from below as well.
    hit = physics.raycast({ 0.0f, -5.0f, 0.0f }, { 0.0f, 1.0f, 0.0f });
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 15.0f, 1e-3f);

    // Samples that do not fit the resolution fall back to the generator (flat here).
    terrain.setHeights({ 1, 1 });
    step();
    hit = physics.raycast({ 0.0f, 50.0f, 0.0f }, { 0.0f, -1.0f, 0.0f });
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
}

TEST_F(RaycastTest, MeshColliderIsHitOnBothFacesAndABadMeshOnNone)
{
    SceneObject& ramp = world.createObject("Ramp");
    ramp.transform().setPosition({ 0.0f, 0.0f, 10.0f });
    // The centre ray passes through local (0, 0), which lies on the diagonal shared by the two
    // triangles, so it also checks that no ray slips through the seam between them.
    auto& mesh = ramp.addComponent<MeshCollider>();
    // A square in the local x-y plane, two triangles.
    mesh.setVertices({ { -1, -1, 0 }, { 1, -1, 0 }, { 1, 1, 0 }, { -1, 1, 0 } });
    mesh.setTriangles({ 0, 1, 2, 0, 2, 3 });
    auto hit = physics.raycast(glm::vec3(0.0f), { 0.0f, 0.0f, 1.0f });
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 10.0f, 1e-4f);
    EXPECT_EQ(hitName(physics.raycast({ 0.0f, 0.0f, 20.0f }, { 0.0f, 0.0f, -1.0f })), "Ramp");

    // The error is expected, so it is kept off the console while the mesh is rebuilt. It is still
    // captured, which the last check relies on.
    Log::setStderr(false);
    // Index 7 points past the four vertices, so the collider must end up with no shape at all.
    // Keeping the earlier valid square would still give a hit at 10.
    mesh.setTriangles({ 0, 1, 7 });
    step();
    Log::setStderr(true);
    EXPECT_FALSE(physics.raycast(glm::vec3(0.0f), { 0.0f, 0.0f, 1.0f }));
    EXPECT_TRUE(Log::capturedContains("MeshCollider on /Ramp"));
}

/// Short rays straight down onto the top face of a box runway, from a little above it: every one
/// hits at the face's own distance, however large the box.
struct TopFaceCase {
    float length; // edge along x; the box is half as deep along z and 1 m thick
    bool rotated; // turned 37° about y and tilted 3° about x
    bool onBody; // a member of a kinematic body's compound instead of a static object
};

class TopFaceRayTest : public RaycastTest, public ::testing::WithParamInterface<TopFaceCase> { };

// Casts 200 vertical rays from just above the face and compares each with the exact distance to
// the face's plane. With the 6000 m box the points lie up to 2880 m from its centre, where single
// precision is coarse, yet the error allowed stays at one millimetre.
TEST_P(TopFaceRayTest, EveryShortRayHitsAtTheExactDistance)
{
    const TopFaceCase param = GetParam();
    SceneObject& runway = world.createObject("Runway");
    runway.transform().setPosition({ 130.0f, -0.5f, -70.0f });
    if (param.rotated) {
        runway.transform().setEulerAngles({ 3.0f, 37.0f, 0.0f });
    }
    auto& box = runway.addComponent<BoxCollider>();
    box.size = { param.length, 1.0f, param.length * 0.5f };
    box.center = { 0.0f, 0.2f, 0.0f };
    if (param.onBody) {
        // Kinematic, so that gravity does not move the runway during the step below; the pose read
        // afterwards would still be right, but the case is meant to be a body at rest.
        runway.addComponent<Rigidbody>().kinematic = true;
    }
    step();

    const Transform& t = runway.transform();
    const glm::vec3 up = t.up();
    const glm::vec3 onTop = t.transformPoint(box.center + glm::vec3(0.0f, 0.5f, 0.0f));
    // A small linear congruential generator with a fixed start value, so the rays repeat from run
    // to run. The state wraps modulo 2^32, which is well defined for unsigned integers. The upper
    // 24 bits are kept because a float holds that many exactly, and dividing by 2^24 gives values
    // from 0 up to but not including 1.
    std::uint32_t state = 12345u;
    auto unit = [&state] { // 0 to 1
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    int misses = 0;
    float worst = 0.0f;
    for (int i = 0; i < 200; ++i) {
        // The factor 0.96 keeps the points within 48 % of the size on either side of the centre,
        // where the edge is at 50 %. On the 10 m box that leaves 0.2 m to the edge along x, so no
        // ray falls beside the face.
        const glm::vec3 local(
            (unit() - 0.5f) * 0.96f * box.size.x, 0.5f, (unit() - 0.5f) * 0.96f * box.size.z);
        // The lift is straight up in world space and lies between 0.02 and 0.42 m, so the ray
        // limit of 0.6 m reaches the face with room to spare.
        const glm::vec3 origin
            = t.transformPoint(box.center + local) + glm::vec3(0.0f, 0.02f + 0.4f * unit(), 0.0f);
        // Solves dot(origin - d × (0, 1, 0) - onTop, up) = 0 for d, the drop to the tilted plane.
        // It starts from the origin as rounded to float, not from the lift that was asked for, so
        // rounding in far coordinates is not charged to the ray cast.
        const float expected = glm::dot(origin - onTop, up) / up.y;
        auto hit = physics.raycast(origin, { 0.0f, -1.0f, 0.0f }, 0.6f);
        // Hitting another collider counts as a miss. Leaving the iteration here also keeps the
        // lines below from reading an empty hit.
        if (!hit || hit->collider != &box) {
            ++misses;
            continue;
        }
        worst = std::max(worst, std::abs(hit->distance - expected));
        EXPECT_NEAR(glm::dot(hit->normal, up), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::length(hit->point - (origin - glm::vec3(0.0f, expected, 0.0f))), 0.0f, 1e-3f);
    }
    EXPECT_EQ(misses, 0);
    EXPECT_LT(worst, 1e-3f);
}

// Four lengths, each level and turned, static and on a body: 4 × 2 × 2 = 16 rows. The names are
// built from the three fields, as in StaticTurned400m, and must stay unique for GoogleTest to
// accept them.
INSTANTIATE_TEST_SUITE_P(Runways, TopFaceRayTest,
    ::testing::Values(TopFaceCase { 10.0f, false, false }, TopFaceCase { 400.0f, false, false },
        TopFaceCase { 2000.0f, false, false }, TopFaceCase { 6000.0f, false, false },
        TopFaceCase { 10.0f, true, false }, TopFaceCase { 400.0f, true, false },
        TopFaceCase { 2000.0f, true, false }, TopFaceCase { 6000.0f, true, false },
        TopFaceCase { 10.0f, false, true }, TopFaceCase { 400.0f, false, true },
        TopFaceCase { 2000.0f, false, true }, TopFaceCase { 6000.0f, false, true },
        TopFaceCase { 10.0f, true, true }, TopFaceCase { 400.0f, true, true },
        TopFaceCase { 2000.0f, true, true }, TopFaceCase { 6000.0f, true, true }),
    [](const ::testing::TestParamInfo<TopFaceCase>& info) {
        return std::string(info.param.onBody ? "Body" : "Static") + (info.param.rotated ? "Turned" : "Level")
            + std::to_string(static_cast<int>(info.param.length)) + "m";
    });

/// Where a ray enters each primitive, to the millimetre, with the normal of the surface it enters.
struct EntryCase {
    const char* name;
    int shape; // 0 box 2 m, 1 sphere radius 2, 2 capsule radius 1 and 6 m long along local y or z
    glm::vec3 euler; // the object's rotation, degrees
    bool onBody; // a member of a kinematic body, the shape offset 1 m from the body's origin
    glm::vec3 origin;
    glm::vec3 direction;
    float distance; // negative: the ray misses
    glm::vec3 normal;
};

class EntryTest : public RaycastTest, public ::testing::WithParamInterface<EntryCase> { };

TEST_P(EntryTest, RayEntersAtTheExactPointWithTheFaceNormal)
{
    const EntryCase& param = GetParam();
    // The shape's centre is at (0, 0, 10) in every case.
    SceneObject& o = world.createObject("Shape");
    o.transform().setPosition({ 0.0f, 0.0f, param.onBody ? 9.0f : 10.0f });
    o.transform().setEulerAngles(param.euler);
    // The collider's centre is given in local space, so the wanted world offset of 1 m along z is
    // turned back by the object's rotation. The body at z = 9 plus that offset puts the shape at
    // 10 whatever the rotation, which lets rows with and without a body share the same arithmetic.
    const glm::vec3 offset = param.onBody
        ? glm::inverse(o.transform().rotation()) * glm::vec3(0.0f, 0.0f, 1.0f)
        : glm::vec3(0.0f);
    switch (param.shape) {
    case 0: {
        auto& box = o.addComponent<BoxCollider>();
        box.size = glm::vec3(2.0f);
        box.center = offset;
        break;
    }
    case 1: {
        auto& sphere = o.addComponent<SphereCollider>();
        sphere.radius = 2.0f;
        sphere.center = offset;
        break;
    }
    default: {
        auto& capsule = o.addComponent<CapsuleCollider>();
        capsule.radius = 1.0f;
        capsule.height = 6.0f;
        capsule.axis = param.euler.x != 0.0f ? 2 : 1; // turned 90° about x, a z capsule stands upright
        capsule.center = offset;
        break;
    }
    }
    if (param.onBody) {
        o.addComponent<Rigidbody>().kinematic = true;
    }
    step();
    auto hit = physics.raycast(param.origin, param.direction);
    if (param.distance < 0.0f) {
        // GoogleTest evaluates the streamed text only when the check fails, which here means that
        // there is a hit, so reading its distance is valid.
        EXPECT_FALSE(hit) << hitName(hit) << " at " << hit->distance;
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, param.distance, 1e-3f);
    // Normalised because a row may give a longer direction, such as (0, 2, 0), while its distance
    // is in metres.
    EXPECT_NEAR(glm::length(hit->point - (param.origin + glm::normalize(param.direction) * param.distance)),
        0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(hit->normal - param.normal), 0.0f, 1e-3f);
}

constexpr float kHalfRoot2 = 0.70710678f;
constexpr float kHalfRoot3 = 0.8660254f;

INSTANTIATE_TEST_SUITE_P(Primitives, EntryTest,
    ::testing::Values(
        // A box turned 45° about y shows the ray a corner; just right of it lies the +x face.
        EntryCase { "BoxTurnedFace", 0, { 0, 45, 0 }, false, { 0.2f, 0, 0 }, { 0, 0, 1 },
            10.0f - 1.41421356f + 0.2f, { kHalfRoot2, 0, -kHalfRoot2 } },
        EntryCase { "BoxOnBodyFromBelow", 0, { 0, 0, 0 }, true, { 0.9f, -5, 10.9f }, { 0, 2, 0 }, 4.0f,
            { 0, -1, 0 } },
        EntryCase { "BoxGrazedPast", 0, { 0, 0, 0 }, false, { 1.01f, 0, 0 }, { 0, 0, 1 }, -1.0f, {} },
        EntryCase { "SphereOffCentre", 1, { 0, 0, 0 }, false, { 1, 0, 0 }, { 0, 0, 1 },
            10.0f - 2.0f * kHalfRoot3, { 0.5f, 0, -kHalfRoot3 } },
        EntryCase {
            "SphereOnBodyTurned", 1, { 0, 30, 0 }, true, { 0, 0, 0 }, { 0, 0, 1 }, 8.0f, { 0, 0, -1 } },
        EntryCase { "SphereMissedBeside", 1, { 0, 0, 0 }, false, { 2.01f, 0, 0 }, { 0, 0, 1 }, -1.0f, {} },
        EntryCase { "CapsuleSide", 2, { 0, 0, 0 }, false, { 0, 1.5f, 0 }, { 0, 0, 1 }, 9.0f, { 0, 0, -1 } },
        EntryCase { "CapsuleCap", 2, { 0, 0, 0 }, false, { 0, 2.5f, 0 }, { 0, 0, 1 }, 10.0f - kHalfRoot3,
            { 0, 0.5f, -kHalfRoot3 } },
        EntryCase { "CapsuleEndOn", 2, { 0, 0, 0 }, false, { 0, 20, 10 }, { 0, -1, 0 }, 17.0f, { 0, 1, 0 } },
        EntryCase {
            "CapsuleMissedAboveItsTip", 2, { 0, 0, 0 }, false, { 0, 3.01f, 0 }, { 0, 0, 1 }, -1.0f, {} },
        EntryCase { "CapsuleAlongZOnBodyStandingUp", 2, { 90, 0, 0 }, true, { 0, 20, 10 }, { 0, -1, 0 },
            17.0f, { 0, 1, 0 } },
        EntryCase { "CapsuleAlongZOnBodySide", 2, { 90, 0, 0 }, true, { -5, 0, 10 }, { 1, 0, 0 }, 4.0f,
            { -1, 0, 0 } }),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

/// Two colliders the ray meets at the same distance: the one made first (lower serial) is hit,
/// whether it is static or a body's member.
class EqualDistanceTest : public RaycastTest, public ::testing::WithParamInterface<bool> { };

TEST_P(EqualDistanceTest, LowerSerialWins)
{
    const bool firstOnBody = GetParam();
    // Both boxes fill the same space, so their near faces tie at 4.5. The last argument gives
    // exactly one of them a Rigidbody, and the parameter decides which.
    box("First", { 0.0f, 0.0f, 5.0f }, glm::vec3(1.0f), firstOnBody);
    box("Second", { 0.0f, 0.0f, 5.0f }, glm::vec3(1.0f), !firstOnBody);
    // Set before the step, since a dynamic body would fall or be moved and the distances would no
    // longer be equal.
    world.find("/" + std::string(firstOnBody ? "First" : "Second"))->getComponent<Rigidbody>()->kinematic
        = true;
    step();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(
            hitName(physics.raycast({ 0.1f * static_cast<float>(i), 0.0f, 0.0f }, { 0.0f, 0.0f, 1.0f })),
            "First");
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EqualDistanceTest, ::testing::Bool());

// Needs no fixture because the generator is a static function. Asking again for seed 1 must
// reproduce the samples exactly, and the spread of more than 0.2 rules out a nearly flat field
// that would pass the range checks.
TEST(TerrainGenerator, HillsStayInRangeAndDependOnTheSeed)
{
    const std::vector<float> a = TerrainCollider::generate("hills", 1, 65);
    const std::vector<float> b = TerrainCollider::generate("hills", 2, 65);
    ASSERT_EQ(a.size(), 65u * 65u);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, TerrainCollider::generate("hills", 1, 65));
    const auto [lo, hi] = std::minmax_element(a.begin(), a.end());
    EXPECT_GE(*lo, 0.0f);
    EXPECT_LE(*hi, 1.0f);
    EXPECT_GT(*hi - *lo, 0.2f);
}

} // namespace
} // namespace fg::test
