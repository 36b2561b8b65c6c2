/*
 * Loads plane prefabs 0 to 2 of three categories and checks that their tuning ranks in order. The
 * suite runs once per category: load() reads one prefab into an engine of its own, checks its
 * flags and shadow link, and boils the controller and body down to three numbers, which the test
 * compares between neighbours. The prefabs come from FG_CONTENT_DIR, so a tuning edit there can
 * fail these tests.
 */
#include "aircraft/AeroplaneController.h"
#include "app/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace fg {
namespace {

// What the menu's stat bars rank, worked out from a plane's tuning.
struct Stats {
    float speed = 0.0f; ///< level top speed where drag eats the whole thrust, m/s
    float acceleration = 0.0f; ///< full-throttle acceleration from rest, m/s²
    float engine = 0.0f; ///< engine power, N
};

struct Category {
    const char* prefix;
    // A pointer to member lets one test body read a different flag for each category.
    bool AeroplaneController::*flag;
};

class PlaneTuning : public ::testing::TestWithParam<Category> {
protected:
    void SetUp() override { registerAllTypes(TypeRegistry::global()); }

    // The engine dies on return and the plane with it, so only plain numbers leave. ASSERT macros
    // need a void function, hence EXPECT plus early returns of zeros.
    Stats load(int index)
    {
        const std::string name = GetParam().prefix + std::to_string(index);
        Engine engine;
        engine.scenes().setContentRoot(FG_CONTENT_DIR);
        auto error
            = engine.scenes().loadFileNow(std::string(FG_CONTENT_DIR) + "/prefabs/planes/" + name + ".json");
        EXPECT_FALSE(error.has_value()) << error->describe();
        SceneObject* plane = engine.world().find("/" + name);
        if (!plane) {
            ADD_FAILURE() << "no " << name;
            return {};
        }
        const auto* model = plane->getComponent<AeroplaneController>();
        const auto* body = plane->getComponent<Rigidbody>();
        EXPECT_NE(model, nullptr);
        EXPECT_NE(body, nullptr);
        if (!model || !body) {
            return {};
        }
        EXPECT_TRUE(model->*GetParam().flag) << name;
        // Together with the check above, a sum of 1 means that no other category flag is set.
        EXPECT_EQ(int(model->BigAirplane) + int(model->Cargo) + int(model->SmallAirplane), 1) << name;
        EXPECT_EQ(model->PlaneShadow.get(), plane->findChild("Shadow")) << name;
        EXPECT_EQ(plane->tag(), "Plane");

        // Drag slows the body by (drag + k·v)·v whatever its mass: thrust/mass balances it at top speed.
        const float a = model->m_MaxEnginePower / body->mass;
        const float k = model->m_DragIncreaseFactor;
        const float d = body->drag;
        // Positive root of k·v² + d·v = a. With a = 6, d = 1, k = 1 it is (-1 + 5) / 2 = 2, and (1
        // + 2)·2 = 6. A k of 0 would divide by zero, so drag alone gives a / d.
        const float top = k > 0.0f ? (-d + std::sqrt(d * d + 4.0f * k * a)) / (2.0f * k) : a / d;
        EXPECT_LT(top, model->m_ZeroLiftSpeed) << name << " loses its lift below its top speed";
        return { top, a, model->m_MaxEnginePower };
    }
};

TEST_P(PlaneTuning, TheThreePlanesRankAsTheirStatBars)
{
    std::array<Stats, 3> s = { load(0), load(1), load(2) };
    for (int i = 0; i < 2; ++i) {
        EXPECT_LT(s[i].speed, s[i + 1].speed) << "plane " << i;
        EXPECT_LT(s[i].acceleration, s[i + 1].acceleration) << "plane " << i;
        EXPECT_LT(s[i].engine, s[i + 1].engine) << "plane " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Categories, PlaneTuning,
    ::testing::Values(Category { "SmallPlane", &AeroplaneController::SmallAirplane },
        Category { "PassengerPlane", &AeroplaneController::BigAirplane },
        Category { "CargoPlane", &AeroplaneController::Cargo }),
    [](const auto& info) { return std::string(info.param.prefix); });

} // namespace
} // namespace fg
