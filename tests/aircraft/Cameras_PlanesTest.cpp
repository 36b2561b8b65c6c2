/*
 * Checks that a view button uses the camera mounts of its own plane and gives each mount a single
 * audio listener. Both planes carry mounts with the same tags and the button sits under the
 * second, so a search by tag across the world could wrongly return the first plane's. One frame
 * fills the slots from 1 up, while slot 0 is set by hand.
 */
#include "aircraft/Cameras_Planes.h"
#include "app/GameTypes.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace fg {
namespace {

// Counts instead of looking for one, since a lookup could not tell one listener from two. Derived
// listener types count as well.
int listenersOn(const SceneObject& o)
{
    int n = 0;
    for (const auto& c : o.components()) {
        n += c->type().isA(typeOf<AudioListener>()) ? 1 : 0;
    }
    return n;
}

// Two planes with their mounts, each with its own view button: a button takes its own plane's
// mounts, and a mount shown again gets no second listener.
class ViewButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAllTypes(TypeRegistry::global());
        World& world = engine.world();
        chase = &world.createObject("Chase");
        chase->addComponent<Camera>();
        for (int p = 0; p < 2; ++p) {
            planes[p] = &world.createObject(p == 0 ? "First" : "Second");
            for (const char* tag : Cameras_Planes::kTags) {
                SceneObject& mount = world.createObject(tag, planes[p]);
                mount.setTag(tag);
                mount.addComponent<Camera>().setEnabled(false);
            }
        }
        SceneObject& views = world.createObject("Views", planes[1]);
        button = &views.addComponent<Cameras_Planes>();
        button->Cameras_Manager[0] = chase;
        engine.runFrame(1.0f / 60.0f);
    }

    Engine engine;
    SceneObject* chase = nullptr;
    SceneObject* planes[2] = {};
    Cameras_Planes* button = nullptr;
};

TEST_F(ViewButton, TakesTheMountsOfItsOwnPlane)
{
    for (int slot = 1; slot < Cameras_Planes::kSlots; ++slot) {
        ASSERT_NE(button->Cameras_Manager[slot].get(), nullptr);
        EXPECT_EQ(button->Cameras_Manager[slot]->parent(), planes[1]) << "slot " << slot;
    }
}

TEST_F(ViewButton, AViewShownAgainGetsNoSecondListener)
{
    // Two full rounds, so with one slot per press each view is shown twice.
    for (int press = 0; press < 2 * Cameras_Planes::kSlots; ++press) {
        button->Toogle_Cameras();
    }
    for (int slot = 1; slot < Cameras_Planes::kSlots; ++slot) {
        EXPECT_EQ(listenersOn(*button->Cameras_Manager[slot].get()), 1) << "slot " << slot;
    }
    // The chase camera in slot 0 is not a mount and must be given no listener.
    EXPECT_EQ(listenersOn(*chase), 0);
}

} // namespace
} // namespace fg
