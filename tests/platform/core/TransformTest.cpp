/*
 * Checks the rotation conventions of transforms, how local and world values convert through
 * parents, and when a transform's change count moves. Angles are in degrees, forward is +z and
 * right is +x. The expected vectors are worked out by hand, so these tests pin down the
 * conventions that scene data and game code depend on.
 */
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace fg {
namespace {

// Compares with a tolerance, since sines and cosines in float do not give exact zeros and ones.
void expectNear(const glm::vec3& a, const glm::vec3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct EulerCase {
    glm::vec3 euler;
    glm::vec3 forward;
    glm::vec3 right;
};

class EulerTest : public ::testing::TestWithParam<EulerCase> { };

TEST_P(EulerTest, PositiveAnglesTipTurnAndRollAsAPilotExpects)
{
    Engine engine;
    Transform& t = engine.world().createObject("Plane").transform();
    t.setEulerAngles(GetParam().euler);
    expectNear(t.forward(), GetParam().forward);
    expectNear(t.right(), GetParam().right);
    // The angles read back may differ from those set and still mean the same rotation, so the test
    // rebuilds the rotation and compares the direction.
    expectNear(Transform::quatFromEuler(t.eulerAngles()) * glm::vec3(0, 0, 1), GetParam().forward);
}

const float kS = std::sqrt(0.5f);
// In the mixed case, 45 degrees about x first tips forward to (0, -kS, kS), and 90 degrees about y
// then swings the z part onto x, giving (kS, -kS, 0). In the other order, forward would already
// lie along x and the tip would leave it at (1, 0, 0).
INSTANTIATE_TEST_SUITE_P(Conventions, EulerTest,
    ::testing::Values(EulerCase { { 0, 0, 0 }, { 0, 0, 1 }, { 1, 0, 0 } },
        EulerCase { { 90, 0, 0 }, { 0, -1, 0 }, { 1, 0, 0 } }, // +x: nose down
        EulerCase { { 0, 90, 0 }, { 1, 0, 0 }, { 0, 0, -1 } }, // +y: turn right
        EulerCase { { 0, 0, 90 }, { 0, 0, 1 }, { 0, 1, 0 } }, // +z: right wing up
        EulerCase { { 45, 90, 0 }, { kS, -kS, 0 }, { 0, 0, -1 } }, // heading applied last
        EulerCase { { 0, 270, 0 }, { -1, 0, 0 }, { 0, 0, 1 } }));

TEST(TransformTest, WorldValuesComposeThroughParents)
{
    Engine engine;
    SceneObject& parent = engine.world().createObject("P");
    SceneObject& child = engine.world().createObject("C", &parent);
    parent.transform().setPosition({ 10, 0, 0 });
    parent.transform().setEulerAngles({ 0, 90, 0 });
    parent.transform().setLocalScale({ 2, 2, 2 });
    child.transform().setLocalPosition({ 0, 0, 1 });
    // Scale, rotation and position apply in that order: (0, 0, 1) becomes (0, 0, 2), turns to (2,
    // 0, 0) and ends at (12, 0, 0).
    expectNear(child.transform().position(), { 12, 0, 0 });
    child.transform().setPosition({ 10, 5, 0 });
    // The way back: the world offset (0, 5, 0) is unchanged by a turn about y and is halved by the
    // scale.
    expectNear(child.transform().localPosition(), { 0, 2.5f, 0 });
    // A direction ignores the parent's scale, so the result keeps length 1.
    expectNear(parent.transform().inverseTransformDirection({ 1, 0, 0 }), { 0, 0, 1 });
    child.transform().setRotation(Transform::quatFromEuler({ 0, 0, 0 }));
    // To face along world +z under a parent turned by 90, the child needs -90, which is read back
    // as 270.
    expectNear(child.transform().localEulerAngles(), { 0, 270, 0 });
}

TEST(TransformTest, CannotBecomeItsOwnDescendant)
{
    Engine engine;
    SceneObject& a = engine.world().createObject("A");
    SceneObject& b = engine.world().createObject("B", &a);
    // The request is dropped and both parents stay as they were; a cycle would leave walks up the
    // hierarchy without an end.
    a.transform().setParent(&b.transform());
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

// Code that keeps something in step with a transform (the physics sync) compares change counts
// read after pose(): an equal count must mean an unchanged world pose.
TEST(TransformChangeCount, MovesWhenTheWorldPoseMayHaveChangedAndOnlyThen)
{
    Engine engine;
    Transform& root = engine.world().createObject("Root").transform();
    Transform& other = engine.world().createObject("Other").transform();
    Transform& child = engine.world().createObject("Child").transform();
    Transform& sibling = engine.world().createObject("Sibling").transform();
    child.setParent(&root);
    sibling.setParent(&root);
    auto countAfterRead = [](const Transform& t) {
        t.pose();
        return t.changeCount();
    };

    std::uint64_t seen = countAfterRead(child);
    // Reading must not count as a change, nor may moves of a sibling or of an unrelated object.
    child.position();
    sibling.setLocalPosition({ 1.0f, 0.0f, 0.0f });
    other.setLocalPosition({ 2.0f, 0.0f, 0.0f });
    EXPECT_EQ(countAfterRead(child), seen) << "nothing above or at the child moved";

    root.setLocalRotation(glm::angleAxis(0.5f, glm::vec3(0.0f, 1.0f, 0.0f)));
    EXPECT_NE(countAfterRead(child), seen) << "its parent turned";

    seen = countAfterRead(child);
    // Scaling leaves position and rotation alone but still has to move the count.
    child.setLocalScale(glm::vec3(2.0f));
    EXPECT_NE(countAfterRead(child), seen) << "it was scaled";

    seen = countAfterRead(child);
    child.setParent(&other);
    EXPECT_NE(countAfterRead(child), seen) << "it moved to another parent";

    // Two moves while stale still leave the count changed.
    seen = countAfterRead(child);
    other.setLocalPosition({ 3.0f, 0.0f, 0.0f });
    other.setLocalPosition({ 4.0f, 0.0f, 0.0f });
    EXPECT_NE(countAfterRead(child), seen);
    // Changing the parent kept the child's local position of zero, so it sits where its parent is.
    // Had it kept its world position instead, its local x would be -2 and this would read 2.
    EXPECT_FLOAT_EQ(child.position().x, 4.0f);
}

} // namespace
} // namespace fg
