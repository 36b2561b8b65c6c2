#include "pilot/SkipTutorials.h"
#include "app/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/scene/World.h"
#include "state/PrefKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace fg {
namespace {

class SkipSwitch : public ::testing::Test {
protected:
    void SetUp() override { registerAllTypes(TypeRegistry::global()); }

    /// A skip switch with its button and `tutorials` objects to hide, started by one frame.
    SkipTutorials& makeSwitch(const std::string& name, int tutorials)
    {
        World& world = engine.world();
        SceneObject& root = world.createObject(name);
        auto& skip = root.addComponent<SkipTutorials>();
        skip.Skipbtn = &world.createObject("Button", &root);
        for (int i = 0; i < tutorials; ++i) {
            skip.Allobj_ToOff.push_back(&world.createObject("Tutorial" + std::to_string(i), &root));
        }
        skip.All_Off = true; // the start clears it
        engine.runFrame(1.0f / 60.0f);
        return skip;
    }

    Engine engine;
};

TEST_F(SkipSwitch, TheFirstOneWithholdsTheButtonAndEveryLaterOneOffersIt)
{
    SkipTutorials& first = makeSwitch("First", 1);
    EXPECT_FALSE(first.All_Off);
    EXPECT_FALSE(first.Skipbtn->activeSelf());
    EXPECT_EQ(engine.prefs().getInt(PrefKeys::kFirstTimeOn), 1);

    SkipTutorials& later = makeSwitch("Later", 1);
    EXPECT_TRUE(later.Skipbtn->activeSelf());
    EXPECT_EQ(engine.prefs().getInt(PrefKeys::kFirstTimeOn), 1);
}

TEST_F(SkipSwitch, SkippingHidesTheTutorialsButNotTheButtonAndCanBeRepeated)
{
    engine.prefs().setInt(PrefKeys::kFirstTimeOn, 1);
    SkipTutorials& skip = makeSwitch("Skip", 3);
    skip.Skip_Func();
    EXPECT_TRUE(skip.All_Off);
    for (const ObjectRef& o : skip.Allobj_ToOff) {
        EXPECT_FALSE(o->activeSelf());
    }
    EXPECT_TRUE(skip.Skipbtn->activeSelf());

    skip.Allobj_ToOff[1]->setActive(true);
    skip.Skip_Func();
    EXPECT_FALSE(skip.Allobj_ToOff[1]->activeSelf());
}

TEST_F(SkipSwitch, SkippingWithNothingToHideStillSetsTheFlag)
{
    SkipTutorials& skip = makeSwitch("Empty", 0);
    skip.Allobj_ToOff.push_back(nullptr); // a reference to nothing is passed over
    skip.Skip_Func();
    EXPECT_TRUE(skip.All_Off);
}

} // namespace
} // namespace fg
