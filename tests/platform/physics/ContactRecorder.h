/*
 * Turns physics callbacks into lines of text that a test can compare as a list. Every recorder
 * funnels its four callbacks through one helper, which appends to a journal reached by a static
 * pointer, so lines from different objects interleave in the order they were heard. The fixture
 * owns that journal, points the recorders at it for its own lifetime, steps the engine and hands
 * the lines over for checking.
 */
#pragma once

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneObject.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fg::test {

/// Writes "Object:enter:Other" (enter, stay, exit, collide) into a shared journal and keeps the
/// last Collision it heard.
class ContactRecorder : public Behaviour {
public:
    static inline std::vector<std::string>* journal = nullptr;

    Collision last;
    std::function<void(ContactRecorder&)> onEvent;

    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    void onCollisionEnter(Collision& c) override
    {
        // Stored before the line is written and onEvent runs, so a handler reads the collision it
        // is being told about. Trigger events leave it alone.
        last = c;
        note("collide", *c.collider);
    }

    static void reflect(TypeBuilder<ContactRecorder>& t) { t.name("ContactRecorder").base<Behaviour>(); }

private:
    void note(const char* what, Collider& other)
    {
        if (journal) {
            journal->push_back(object().name() + ":" + what + ":" + other.object().name());
        }
        if (onEvent) {
            onEvent(*this);
        }
    }
};

/// A bare engine with physics, stepped one physics step per frame.
class PhysicsFixture {
protected:
    PhysicsFixture() { ContactRecorder::journal = &journal; }
    // Runs before the members are destroyed, so a callback during the engine's teardown finds null
    // and writes nothing.
    ~PhysicsFixture() { ContactRecorder::journal = nullptr; }

    void step(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            engine.runFrame(engine.time().fixedDeltaTime());
        }
    }
    // Leaves the journal empty, so each check covers just the events since the previous take.
    std::vector<std::string> take() { return std::exchange(journal, {}); }

    SceneObject& box(
        const std::string& name, const glm::vec3& position, const glm::vec3& size, bool body = false)
    {
        SceneObject& o = world.createObject(name);
        o.transform().setPosition(position);
        o.addComponent<BoxCollider>().size = size;
        if (body) {
            o.addComponent<Rigidbody>();
        }
        return o;
    }
    SceneObject& sphere(const std::string& name, const glm::vec3& position, float radius, bool body = false)
    {
        SceneObject& o = world.createObject(name);
        o.transform().setPosition(position);
        o.addComponent<SphereCollider>().radius = radius;
        if (body) {
            o.addComponent<Rigidbody>();
        }
        return o;
    }

    std::vector<std::string> journal;
    Engine engine;
    // Built from engine, so it must stay declared after it.
    PhysicsWorld& physics = addPhysics(engine);
    World& world = engine.world();
};

using Lines = std::vector<std::string>;

} // namespace fg::test
