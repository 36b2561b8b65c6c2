/*
 * Gives the window tests their shared steps: set up a game, open its window, fly to a moment,
 * photograph it and measure colours in the picture. setUpAutopilotGame comes before openWindow,
 * and shoot needs the runner that openWindow started. The run helpers step the engine directly,
 * while shoot steps the runner, both by 1/60 s a frame. Failures come back as false or as a
 * non-empty text, which leaves the caller to assert on them.
 */
#include "PictureChecks.h"

#include "app/Autopilot.h"
#include "app/GameTypes.h"
#include "app/Services.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/window/Screenshot.h"
#include "platform/window/WindowRunner.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <iostream>
#include <string_view>

namespace fg::test {

// Bounds are fractions of the picture, with the far edge left out: 0.25 to 0.75 of a 1280 pixel
// width covers columns 320 to 959. Nothing is clamped, so they must stay within 0 to 1. An area
// without pixels gives 0.
double pictureShare(
    const TextureImage& image, double x0, double x1, double y0, double y1, bool (*test)(const Rgb&))
{
    int hits = 0;
    int n = 0;
    for (int y = static_cast<int>(y0 * image.height); y < static_cast<int>(y1 * image.height); ++y) {
        for (int x = static_cast<int>(x0 * image.width); x < static_cast<int>(x1 * image.width); ++x) {
            const Rgb p { image.at(x, y, 0) / 255.0f, image.at(x, y, 1) / 255.0f,
                image.at(x, y, 2) / 255.0f };
            hits += test(p) ? 1 : 0;
            ++n;
        }
    }
    return n > 0 ? static_cast<double>(hits) / n : 0.0;
}

bool isSky(const Rgb& p)
{
    // Compares channels instead of testing brightness, so a pale (0.6, 0.7, 0.8) counts and white
    // does not.
    return p.b > p.r + 0.15f && p.b > p.g + 0.05f;
}
bool isStarYellow(const Rgb& p)
{
    return p.r > 0.8f && p.g > 0.65f && p.b < 0.3f;
}
bool isLeverHandle(const Rgb& p)
{
    return p.r > 0.85f && p.g > 0.85f && p.b > 0.85f;
}
bool isBlack(const Rgb& p)
{
    return p.r < 0.04f && p.g < 0.04f && p.b < 0.04f;
}
bool isRedBody(const Rgb& p)
{
    return p.r > 0.55f && p.g < 0.35f && p.b < 0.3f;
}
bool isYellowBody(const Rgb& p)
{
    // Red must lead green: (0.7, 0.5, 0.2) passes, but the greener (0.65, 0.7, 0.2) fails on that
    // last test alone.
    return p.r > 0.6f && p.g > 0.45f && p.b < 0.25f && p.r > p.g;
}
bool isBlueBody(const Rgb& p)
{
    // The lead over green keeps out lighter blues: (0.2, 0.4, 0.7) passes, while (0.2, 0.5, 0.7),
    // which isSky accepts, does not.
    return p.b > 0.5f && p.r < 0.3f && p.g > 0.25f && p.g < 0.55f && p.b > p.g + 0.25f;
}

namespace {

int pinModule(dl_phdr_info* info, std::size_t, void*)
{
    // A null name becomes an empty one, as a string_view must not be built from null.
    const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
    if (name.find("_dri.so") != std::string_view::npos || name.find("libgallium") != std::string_view::npos) {
        // RTLD_NOLOAD only finds a module that is already loaded, and RTLD_NODELETE then keeps it
        // mapped even after its last dlclose.
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    // Zero tells dl_iterate_phdr to go on to the next module.
    return 0;
}

} // namespace

void pinGlDriver()
{
    dl_iterate_phdr(pinModule, nullptr);
}

bool setUpAutopilotGame(Engine& engine)
{
    registerAllTypes(TypeRegistry::global());
    installServices(engine, true);
    Autopilot::install(engine).setEnabled(true);
    engine.scenes().setContentRoot(FG_CONTENT_DIR);
    // The loader's result is true on failure, hence the negation.
    return !engine.scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json");
}

bool runUntilAboard(Engine& engine, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i) {
        if (engine.world().findWithTag("Plane")) {
            return true;
        }
        engine.runFrame(1.0f / 60.0f);
    }
    // One more look, for a plane that appeared during the last frame.
    return engine.world().findWithTag("Plane") != nullptr;
}

void runUntil(Engine& engine, double seconds)
{
    // Measures game time, not frames; if the moment has already passed, no frame runs.
    while (engine.time().time() < seconds - 0.1) {
        engine.runFrame(1.0f / 60.0f);
    }
}

bool runUntilPlaneAt(Engine& engine, const std::function<bool(const glm::vec3&)>& reached, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i) {
        // Looked up anew before each frame, so a plane that is gone ends the wait with false.
        const SceneObject* plane = engine.world().findWithTag("Plane");
        if (!plane) {
            return false;
        }
        if (reached(plane->transform().position())) {
            return true;
        }
        engine.runFrame(1.0f / 60.0f);
    }
    return false;
}

std::string shoot(WindowRunner& runner, const std::string& scene, const std::string& name,
    const WindowSize& size, TextureImage& picture, int settleFrames)
{
    for (int i = 0; i < settleFrames; ++i) {
        if (!runner.step(1.0f / 60.0f)) {
            return "the window stopped before the picture " + name;
        }
    }
    if (!runner.step(1.0f / 60.0f, &picture)) {
        return "the window stopped at the picture " + name;
    }
    // The file name carries the requested size, so a picture of another width is refused before it
    // is written.
    if (picture.width != size.width) {
        return "the picture " + name + " is " + std::to_string(picture.width) + " pixels wide";
    }
    const std::filesystem::path file
        = std::filesystem::path(testing::TempDir()) / (scene + "-" + name + "-" + sizeName(size) + ".png");
    if (std::string error = Screenshot::writePng(picture, file); !error.empty()) {
        return error;
    }
    std::cout << "picture: " << file.string() << "\n";
    return "";
}

std::string openWindow(WindowRunner& runner, int scene, const WindowSize& size)
{
    WindowRunOptions options;
    options.scene = scene;
    options.window.vsync = false;
    options.window.width = size.width;
    options.window.height = size.height;
    std::string error = runner.start(options);
    // Pinning finds only loaded modules, so it has to follow a successful start.
    if (error.empty()) {
        pinGlDriver();
    }
    return error;
}

} // namespace fg::test
