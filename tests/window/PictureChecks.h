#pragma once

#include "platform/gl/TextureImage.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>

namespace fg {
class Engine;
class WindowRunner;
} // namespace fg

namespace fg::test {

/// A pixel of a screenshot, channels 0-1.
struct Rgb {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

/// The share (0-1) of the pixels in a region of `image` (fractions of its width and height, top
/// row 0) that pass `test`.
double pictureShare(
    const TextureImage& image, double x0, double x1, double y0, double y1, bool (*test)(const Rgb&));

bool isSky(const Rgb& p);
bool isBlack(const Rgb& p);
bool isRedBody(const Rgb& p);
bool isYellowBody(const Rgb& p);
bool isBlueBody(const Rgb& p);
/// The HUD's earned stars.
bool isStarYellow(const Rgb& p);
/// The throttle lever's white handle.
bool isLeverHandle(const Rgb& p);

/// A window size the screenshot tests run at: a desktop window (16:9) and a phone held sideways
/// (20:9).
struct WindowSize {
    int width;
    int height;
};
inline constexpr WindowSize kDesktop { 1280, 720 };
inline constexpr WindowSize kPhone { 1600, 720 };

/// "1280x720".
inline std::string sizeName(const WindowSize& size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

/// Opens `runner`'s window at `size` without vsync on build index `scene`, and keeps the GL
/// driver loaded (see pinGlDriver); the runner's error, empty when the window is open.
std::string openWindow(WindowRunner& runner, int scene, const WindowSize& size);

/// Makes `engine` the game as the windowed tests run it: the game's types and services with the
/// autopilot flying, and the content folder with its catalogue. False when the catalogue does not
/// load.
bool setUpAutopilotGame(Engine& engine);

/// Runs headless frames of 1/60 s (nothing drawn) until a plane tagged "Plane" is in the scene:
/// a mission begins on foot, and the autopilot walks the pilot to the plane and boards. False
/// when no plane came within `maxFrames`.
bool runUntilAboard(Engine& engine, int maxFrames = 60 * 40);

/// Runs headless frames of 1/60 s (nothing drawn) until the game clock is within a tenth of a
/// second of `seconds`.
void runUntil(Engine& engine, double seconds);

/// Runs headless frames of 1/60 s until `reached` holds for the position of the plane tagged
/// "Plane", at most `maxFrames`. False when there is no plane or it never got there.
bool runUntilPlaneAt(Engine& engine, const std::function<bool(const glm::vec3&)>& reached, int maxFrames);

/// Draws `settleFrames` frames so that the views settle, takes the next one as `picture` and writes
/// it to the test's temporary folder as "<scene>-<name>-<size>.png", printing its path. Returns an
/// error, empty when the picture was taken at `size`'s width and written.
std::string shoot(WindowRunner& runner, const std::string& scene, const std::string& name,
    const WindowSize& size, TextureImage& picture, int settleFrames = 5);

/// Keeps Mesa's driver loaded to the end of the process (it keeps allocations for the life of the
/// process, which a leak check would report).
void pinGlDriver();

} // namespace fg::test
