#pragma once

#include "PictureChecks.h"
#include "platform/core/Engine.h"
#include "platform/gl/TextureImage.h"
#include "platform/window/WindowRunner.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace fg::test {

/// A mission flown by the autopilot in a real window, at each window size the test is
/// instantiated with. Before the test body the game is set up, the window opened on `scene()`
/// and, unless `boardsFirst()` says otherwise, the pilot walked aboard; without a display the
/// test is skipped there.
class MissionWindow : public testing::TestWithParam<WindowSize> {
protected:
    /// The build index of the mission under test.
    virtual int scene() const = 0;
    /// False for a test that looks at the scene before the plane is flown (the walk, an opening
    /// shot): it boards itself with test::runUntilAboard.
    virtual bool boardsFirst() const { return true; }

    void SetUp() override;

    /// Runs headless frames up to `seconds` of game time, then takes `picture` as
    /// "mission<scene>-<name>-<size>.png" (see test::shoot).
    void shootAt(double seconds, const std::string& name, TextureImage& picture);

    /// Takes `picture` at once (after the few settling frames of test::shoot).
    void shootNow(const std::string& name, TextureImage& picture);

    /// Runs headless frames until `reached` holds for the plane's position (at most `maxSeconds`
    /// of game time), then draws a second of frames so that the chase camera and the effects have
    /// settled and keeps the last one as `picture`, written as test::shoot names it.
    void shootWhen(const std::function<bool(const glm::vec3&)>& reached, const std::string& name,
        TextureImage& picture, double maxSeconds);

    /// The distance to the goal the HUD's read-out shows, in metres; -1 while it shows no figure.
    int distanceShown();

    Engine engine;
    std::ostringstream out;
    std::ostringstream err;
    WindowRunner runner { engine, out, err };
};

} // namespace fg::test
