/*
 * Lets a scenario place objects and set their speed. The runner calls the handler registered under
 * a command's name with the words after it; bad arguments leave the handler as a ScenarioFailure.
 */
#include "app/PhysicsCommands.h"

#include "app/ScenarioFailure.h"
#include "app/ScenarioRunner.h"
#include "platform/character/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace fg {
namespace {

using Outcome = std::optional<std::string>;

// Reads three words starting at `first`; a missing or malformed one throws.
glm::vec3 vectorAt(const ScenarioArgs& a, std::size_t first)
{
    return glm::vec3(static_cast<float>(a.number(first)), static_cast<float>(a.number(first + 1)),
        static_cast<float>(a.number(first + 2)));
}

Outcome move(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(4, 7);
    // The range check lets 5 and 6 words through, but a rotation needs all three angles.
    if (a.size() != 4 && a.size() != 7) {
        throw ScenarioFailure("usage: " + a.usage());
    }
    SceneObject& o = r.object(a.text(0));
    const glm::vec3 position = vectorAt(a, 1);
    Transform& t = o.transform();
    t.setPosition(position);
    if (a.size() == 7) {
        t.setEulerAngles(vectorAt(a, 4));
    }
    // The pose is read back from the transform, so without angles the body gets the rotation the
    // object already had.
    if (Rigidbody* rb = o.getComponent<Rigidbody>()) {
        rb->setPosition(t.position());
        rb->setRotation(t.rotation());
    }
    if (CharacterController* walker = o.getComponent<CharacterController>()) {
        walker->teleport(t.position()); // a placed walker forgets its fall
    }
    return std::nullopt;
}

Outcome velocity(ScenarioRunner& r, const ScenarioArgs& a)
{
    a.require(4);
    SceneObject& o = r.object(a.text(0));
    Rigidbody* rb = o.getComponent<Rigidbody>();
    if (!rb) {
        throw ScenarioFailure("no Rigidbody on " + a.text(0));
    }
    rb->setVelocity(vectorAt(a, 1));
    return std::nullopt;
}

} // namespace

void addPhysicsCommands(ScenarioRunner& runner)
{
    runner.setCommand("move", "move PATH X Y Z [EX EY EZ]", move);
    runner.setCommand("velocity", "velocity PATH X Y Z", velocity);
}

} // namespace fg
