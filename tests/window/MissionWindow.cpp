/*
 * Moves one shared engine on with direct frames until a wanted moment, then draws that moment
 * through the runner and keeps it as a PNG. SetUp has to finish first, because the shots need the
 * started runner. An error text from the shot fails the test.
 */
#include "MissionWindow.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

#include <charconv>

namespace fg::test {

void MissionWindow::SetUp()
{
    ASSERT_TRUE(setUpAutopilotGame(engine));
    const std::string error = openWindow(runner, scene(), GetParam());
    if (error.rfind("no display", 0) == 0) {
        GTEST_SKIP() << error;
    }
    ASSERT_TRUE(error.empty()) << error;
    if (boardsFirst()) {
        ASSERT_TRUE(runUntilAboard(engine)) << "no plane to fly: the pilot never boarded";
    }
}

void MissionWindow::shootAt(double seconds, const std::string& name, TextureImage& picture)
{
    // Stops 0.1 s short of the wanted time, which leaves room for the frames the shot itself runs.
    runUntil(engine, seconds);
    ASSERT_EQ(shoot(runner, "mission" + std::to_string(scene()), name, GetParam(), picture), "");
}

void MissionWindow::shootNow(const std::string& name, TextureImage& picture)
{
    ASSERT_EQ(shoot(runner, "mission" + std::to_string(scene()), name, GetParam(), picture), "");
}

void MissionWindow::shootWhen(const std::function<bool(const glm::vec3&)>& reached, const std::string& name,
    TextureImage& picture, double maxSeconds)
{
    ASSERT_TRUE(runUntilPlaneAt(engine, reached, static_cast<int>(maxSeconds * 60.0)))
        << "the plane never got to " << name;
    // 59 settling frames and the pictured one make 60, a second at 1/60 s each.
    ASSERT_EQ(shoot(runner, "mission" + std::to_string(scene()), name, GetParam(), picture, 59), "");
}

int MissionWindow::distanceShown()
{
    const SceneObject* text = engine.world().find("/Mission/Canvas/Hud/DistanceReadout/DistanceText");
    if (!text || !text->getComponent<Text>()) {
        ADD_FAILURE() << "no distance read-out";
        return -1;
    }
    const std::string& shown = text->getComponent<Text>()->text;
    int metres = -1;
    // The whole text must parse as a number: "350" gives 350, while "350 m" leaves characters over
    // and gives -1, as does an empty text.
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), metres);
    return error == std::errc() && end == shown.data() + shown.size() ? metres : -1;
}

} // namespace fg::test
