#include "app/GameTypes.h"
#include "app/Services.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/gl/GlHeaders.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/window/WindowRunner.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>
#include <imgui.h>
#include <link.h>
#include <stb_image.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string_view>

// These tests open a real window: run them under `xvfb-run -a -s "-screen 0 1280x720x24"`.
// Without a display they skip.

// LeakSanitizer: Mesa's driver and SDL's D-Bus connection keep a few allocations for the life of
// the process. The driver is unloaded before the leak check, which would leave its frames without
// a module name for the suppressions to match, so the tests pin it in memory (pinGlDriver).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\nleak:_dri.so\nleak:libgallium\nleak:libLLVM\nleak:libGLX_mesa\n";
}

namespace fg {
namespace {

constexpr int kDemoScene = 90;

// Counts what a game component hears of the application pausing.
class PauseCounter : public Behaviour {
public:
    int pauses = 0;
    int resumes = 0;
    void onApplicationPause(bool paused) override { ++(paused ? pauses : resumes); }
    static void reflect(TypeBuilder<PauseCounter>& t) { t.name("PauseCounter").base<Behaviour>(); }
};

int pinModule(dl_phdr_info* info, std::size_t, void*)
{
    const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
    if (name.find("_dri.so") != std::string_view::npos || name.find("libgallium") != std::string_view::npos) {
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

void pinGlDriver()
{
    dl_iterate_phdr(pinModule, nullptr);
}

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The mean colour (0-1) of a region given as fractions of the picture.
Rgb mean(const TextureImage& image, double x0, double x1, double y0, double y1)
{
    Rgb sum;
    int n = 0;
    for (int y = static_cast<int>(y0 * image.height); y < static_cast<int>(y1 * image.height); ++y) {
        for (int x = static_cast<int>(x0 * image.width); x < static_cast<int>(x1 * image.width); ++x) {
            sum.r += image.at(x, y, 0);
            sum.g += image.at(x, y, 1);
            sum.b += image.at(x, y, 2);
            ++n;
        }
    }
    const double scale = n > 0 ? 1.0 / (255.0 * n) : 0.0;
    return { sum.r * scale, sum.g * scale, sum.b * scale };
}

class WindowedGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAllTypes(TypeRegistry::global());
        installServices(engine, true);
        engine.scenes().setContentRoot(FG_CONTENT_DIR);
        ASSERT_FALSE(engine.scenes().loadCatalogue(FG_CONTENT_DIR "/scenes/catalogue.json"));
        WindowRunOptions options;
        options.scene = kDemoScene;
        options.window.vsync = false;
        const std::string error = runner.start(options);
        if (error.rfind("no display", 0) == 0) {
            GTEST_SKIP() << error;
        }
        ASSERT_TRUE(error.empty()) << error;
        pinGlDriver();
    }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(runner.step(1.0f / 60.0f));
        }
    }

    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    Uint32 windowId() const { return SDL_GetWindowID(runner.window()->handle()); }

    Engine engine;
    std::ostringstream out;
    std::ostringstream err;
    WindowRunner runner { engine, out, err };
};

// The demo scene looks like a scene: sky at the top, grass below, the sea on the left, and
// many colours in between (meshes, textures, fog, the HUD).
TEST_F(WindowedGame, DemoScreenshotShowsSkyGroundAndSea)
{
    frames(3);
    TextureImage picture;
    ASSERT_TRUE(runner.step(1.0f / 60.0f, &picture));
    const glm::ivec2 size = runner.window()->drawableSize();
    ASSERT_EQ(picture.width, size.x);
    ASSERT_EQ(picture.height, size.y);

    const Rgb sky = mean(picture, 0.55, 0.95, 0.02, 0.15);
    EXPECT_GT(sky.b, sky.r + 0.15) << "sky " << sky;
    EXPECT_GT(sky.b, 0.6) << "sky " << sky;
    const Rgb grass = mean(picture, 0.08, 0.3, 0.8, 0.95);
    EXPECT_GT(grass.g, grass.r + 0.1) << "ground " << grass;
    EXPECT_GT(grass.g, grass.b + 0.1) << "ground " << grass;
    const Rgb sea = mean(picture, 0.07, 0.12, 0.43, 0.5);
    EXPECT_GT(sea.b, sea.g) << "sea " << sea;
    EXPECT_GT(sea.b, sea.r + 0.2) << "sea " << sea;
    EXPECT_LT(sea.b, sky.b) << "the sea is darker than the sky";

    std::set<int> colours;
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
        colours.insert(
            (picture.pixels[i] >> 4) << 8 | (picture.pixels[i + 1] >> 4) << 4 | (picture.pixels[i + 2] >> 4));
    }
    EXPECT_GT(colours.size(), 300u);
    EXPECT_GT(runner.renderer().drawnCount(), 30);
}

// The parts of a body that keep still on it are drawn as one mesh per material once they have
// kept still a while; a part that keeps turning is drawn on its own. Nothing goes missing.
TEST_F(WindowedGame, StillPartsOfABodyShareOneDraw)
{
    frames(40); // the demo's own bodies settle first
    const Camera* camera = Camera::current(engine.world());
    ASSERT_TRUE(camera);
    SceneObject& body = engine.world().createObject("MergedBody");
    body.transform().setPosition(camera->transform().position() + camera->transform().forward() * 25.0f);
    body.addComponent<Rigidbody>().kinematic = true;
    for (int i = 0; i < 3; ++i) {
        SceneObject& part = engine.world().createObject("Part" + std::to_string(i), &body);
        part.transform().setLocalPosition({ static_cast<float>(i) - 1.0f, 0.0f, 0.0f });
        part.addComponent<MeshRenderer>().mesh = "box";
    }
    SceneObject& spinner = engine.world().createObject("Spinner", &body);
    spinner.transform().setLocalPosition({ 0.0f, 1.5f, 0.0f });
    spinner.addComponent<MeshRenderer>().mesh = "cylinder";
    const auto spin = [&](int n) {
        for (int i = 0; i < n; ++i) {
            spinner.transform().setLocalEulerAngles({ 0.0f, static_cast<float>(i * 7), 0.0f });
            frames(1);
        }
    };
    spin(5);
    const int drawn = runner.renderer().drawnCount();
    const int calls = runner.renderer().drawCalls();
    spin(40);
    EXPECT_EQ(runner.renderer().drawnCount(), drawn);
    EXPECT_EQ(runner.renderer().drawCalls(), calls - 2)
        << "three still parts in one draw, the spinner on its own";
}

// Pixels that differ by more than a rounding step in any channel.
int pixelsApart(const TextureImage& a, const TextureImage& b)
{
    if (a.width != b.width || a.height != b.height) {
        return -1;
    }
    int apart = 0;
    for (std::size_t i = 0; i + 2 < a.pixels.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])) > 1) {
                ++apart;
                break;
            }
        }
    }
    return apart;
}

// A still scene of its own, away from the demo's (whose roots are switched off): a row of boxes in
// three colours, one lit by its emission, a textured pair, far small spheres (merged at their
// coarsest level) and a parked body whose parts glow with the game's blinking switch.
class StillScenery : public WindowedGame {
public:
    enum class Change { None, Move, Hide, Destroy, EmissionOff };

protected:
    void SetUp() override
    {
        WindowedGame::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        for (SceneObject* root : engine.world().roots()) {
            root->setActive(false);
        }
        auto& materials = engine.world().materials();
        const auto add = [&](const std::string& name, Color color, const std::string& texture = {}) {
            auto m = std::make_shared<Material>();
            m->name = name;
            m->color = color;
            m->texture = texture;
            materials[name] = m;
        };
        add("StillRed", { 0.8f, 0.2f, 0.15f, 1.0f });
        add("StillWhite", { 0.9f, 0.9f, 0.85f, 1.0f });
        add("StillBlue", { 0.2f, 0.3f, 0.8f, 1.0f });
        add("StillChecker", { 1.0f, 1.0f, 1.0f, 1.0f }, "checker");
        add("StillGlow", { 0.3f, 0.3f, 0.1f, 1.0f });
        materials["StillGlow"]->emissionColor = { 0.9f, 0.7f, 0.1f, 1.0f };
    }

    // The fixture, `change` made before its first frame when `early`, else by `apply`.
    void build(Change change)
    {
        World& world = engine.world();
        world.material("StillGlow")->enableKeyword("EMISSION");
        world.material("StillGlow")->enableKeyword("_EMISSION");
        root_ = &world.createObject("StillFixture");
        SceneObject& eye = world.createObject("Eye", root_);
        eye.transform().setPosition({ 5125.0f, 40.0f, 5000.0f });
        Camera& camera = eye.addComponent<Camera>();
        camera.depth = 100.0f;
        camera.farClip = 2000.0f;
        SceneObject& sun = world.createObject("Sun", root_);
        sun.transform().setEulerAngles({ 50.0f, 30.0f, 0.0f });
        sun.addComponent<Light>();
        const std::array<const char*, 3> colours = { "StillRed", "StillWhite", "StillBlue" };
        for (int i = 0; i < 12; ++i) {
            SceneObject& box = world.createObject("Box" + std::to_string(i), root_);
            box.transform().setPosition(
                { 5110.0f + 2.5f * static_cast<float>(i), 38.0f + static_cast<float>(i % 3), 5030.0f });
            box.transform().setEulerAngles({ 0.0f, 20.0f * static_cast<float>(i), 0.0f });
            box.transform().setLocalScale({ 1.5f, 1.0f + 0.3f * static_cast<float>(i % 4), 1.5f });
            MeshRenderer& r = box.addComponent<MeshRenderer>();
            r.setSharedMaterial(i == 6 ? "StillGlow" : colours[static_cast<std::size_t>(i % 3)]);
        }
        for (int i = 0; i < 2; ++i) {
            SceneObject& tile = world.createObject("Tile" + std::to_string(i), root_);
            tile.transform().setPosition({ 5117.0f + 12.0f * static_cast<float>(i), 44.0f, 5040.0f });
            tile.transform().setLocalScale({ 4.0f, 4.0f, 0.5f });
            tile.addComponent<MeshRenderer>().setSharedMaterial("StillChecker");
        }
        for (int i = 0; i < 8; ++i) {
            SceneObject& ball = world.createObject("Ball" + std::to_string(i), root_);
            ball.transform().setPosition({ 5065.0f + 14.0f * static_cast<float>(i), 60.0f, 5300.0f });
            MeshRenderer& r = ball.addComponent<MeshRenderer>();
            r.mesh = "sphere";
            r.setSharedMaterial(colours[static_cast<std::size_t>(i % 3)]);
        }
        SceneObject& body = world.createObject("Parked", root_);
        body.transform().setPosition({ 5131.0f, 36.0f, 5022.0f });
        body.addComponent<Rigidbody>().kinematic = true;
        for (int i = 0; i < 3; ++i) {
            SceneObject& part = world.createObject("Lamp" + std::to_string(i), &body);
            part.transform().setLocalPosition(
                { static_cast<float>(i) - 1.0f, 0.5f * static_cast<float>(i), 0.0f });
            part.addComponent<MeshRenderer>().setSharedMaterial("StillGlow");
        }
        if (change != Change::None) {
            apply(change);
        }
    }

    void apply(Change change)
    {
        SceneObject* box = engine.world().find("/StillFixture/Box4");
        ASSERT_TRUE(box);
        switch (change) {
        case Change::Move:
            box->transform().setPosition(box->transform().position() + glm::vec3(0.5f, 3.0f, 0.0f));
            break;
        case Change::Hide:
            box->setActive(false);
            break;
        case Change::Destroy:
            engine.world().destroy(*box);
            break;
        case Change::EmissionOff:
            engine.world().material("StillGlow")->disableKeyword("EMISSION");
            engine.world().material("StillGlow")->disableKeyword("_EMISSION");
            break;
        case Change::None:
            break;
        }
    }

    void tearDown()
    {
        engine.world().destroy(*root_);
        frames(1);
    }

    TextureImage picture()
    {
        TextureImage p;
        EXPECT_TRUE(runner.step(1.0f / 60.0f, &p));
        return p;
    }

    SceneObject* root_ = nullptr;
};

TEST_F(StillScenery, DrawsInFewerCallsAndTheSamePicture)
{
    build(Change::None);
    const TextureImage alone = picture();
    const int aloneCalls = runner.renderer().drawCalls();
    const int aloneDrawn = runner.renderer().drawnCount();
    frames(40);
    const TextureImage merged = picture();
    // The scenery's pixels are the same; the body's parts are placed through the body's pose, which
    // rounds differently and moves a few edge pixels by a hair (a box alone covers over 1,000).
    EXPECT_LT(pixelsApart(alone, merged), 100);
    EXPECT_EQ(runner.renderer().drawnCount(), aloneDrawn);
    // Boxes in one cell: a draw per colourless look (plain, glowing, textured), one for the far
    // spheres, one for the body's glowing parts.
    EXPECT_LE(runner.renderer().drawCalls(), 5) << "drawn alone: " << aloneCalls;
    EXPECT_GE(aloneCalls, 25);
}

class StillSceneryChange : public StillScenery,
                           public ::testing::WithParamInterface<StillScenery::Change> { };

// A member that moves, hides, is destroyed or changes its look leaves its group in the very frame:
// the picture is the one of the changed scene drawn renderer by renderer, then and after the
// groups are built again (and the member, still once more, has joined again).
TEST_P(StillSceneryChange, ShowsAtOnceAndStaysRight)
{
    build(GetParam());
    frames(1);
    const TextureImage expected = picture();
    tearDown();

    build(Change::None);
    frames(40);
    const TextureImage before = picture();
    EXPECT_GT(pixelsApart(before, expected), 20) << "the change shows";
    apply(GetParam());
    EXPECT_EQ(pixelsApart(picture(), expected), 0) << "the frame of the change";
    frames(3);
    EXPECT_EQ(pixelsApart(picture(), expected), 0) << "once the group is built again";
    frames(200);
    EXPECT_EQ(pixelsApart(picture(), expected), 0) << "once still again";
    EXPECT_LE(runner.renderer().drawCalls(), 5);
}

std::string changeName(const ::testing::TestParamInfo<StillScenery::Change>& info)
{
    const char* const names[] = { "None", "Move", "Hide", "Destroy", "EmissionOff" };
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Changes, StillSceneryChange,
    ::testing::Values(StillScenery::Change::Move, StillScenery::Change::Hide, StillScenery::Change::Destroy,
        StillScenery::Change::EmissionOff),
    changeName);

enum class Pointer { Mouse, Finger };

class WindowedClick : public WindowedGame, public ::testing::WithParamInterface<Pointer> { };

// A press and release at the button's laid-out centre, as SDL delivers them, runs its binding
// (an ActiveSwitch toggling a hangar); one elsewhere does not.
TEST_P(WindowedClick, TapAtTheButtonCentreRunsItsBinding)
{
    frames(2);
    SceneObject* hangar = engine.world().find("/World/Airport/Hangar2");
    SceneObject* buttonObject = engine.world().find("/HUD/HangarButton");
    ASSERT_TRUE(hangar && buttonObject);
    auto* button = buttonObject->getComponent<Button>();
    ASSERT_TRUE(button);
    ASSERT_TRUE(hangar->activeSelf());

    const glm::vec2 pixels = glm::vec2(runner.window()->drawableSize());
    const glm::vec2 perPoint = runner.window()->pixelsPerPoint();
    const auto tap = [&](glm::vec2 at) {
        for (const bool down : { true, false }) {
            SDL_Event e {};
            if (GetParam() == Pointer::Mouse) {
                e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                e.button.windowID = windowId();
                e.button.which = 0;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
                e.button.clicks = 1;
                e.button.x = static_cast<Sint32>(at.x / perPoint.x);
                e.button.y = static_cast<Sint32>(at.y / perPoint.y);
            } else {
                e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
                e.tfinger.touchId = 1;
                e.tfinger.fingerId = 42;
                e.tfinger.x = at.x / pixels.x;
                e.tfinger.y = at.y / pixels.y;
                e.tfinger.pressure = 1.0f;
                e.tfinger.windowID = windowId();
            }
            push(e);
            frames(1);
        }
    };

    tap(button->screenRect().center());
    EXPECT_FALSE(hangar->activeSelf()) << "the first tap turns the hangar off";
    tap(button->screenRect().center());
    EXPECT_TRUE(hangar->activeSelf()) << "the second turns it on again";
    tap({ pixels.x * 0.5f, pixels.y * 0.1f }); // the sky
    EXPECT_TRUE(hangar->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Pointers, WindowedClick, ::testing::Values(Pointer::Mouse, Pointer::Finger),
    [](const auto& info) { return info.param == Pointer::Mouse ? "Mouse" : "Finger"; });

TEST_F(WindowedGame, EscapeIsTheBackKeyForOneFrame)
{
    auto* input = engine.service<VirtualInput>();
    ASSERT_TRUE(input);
    SDL_Event e {};
    e.type = SDL_KEYDOWN;
    e.key.windowID = windowId();
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    push(e);
    frames(1);
    EXPECT_TRUE(input->keyDown(Key::Escape));
    frames(1);
    EXPECT_FALSE(input->keyDown(Key::Escape));
}

TEST_F(WindowedGame, MinimisingPausesTheApplicationAndRestoringResumesIt)
{
    TypeRegistry::global().add<PauseCounter>();
    auto& counter = engine.world().createObject("Counter").addComponent<PauseCounter>();
    frames(1);
    SDL_Event e {};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId();
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(e);
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST; // comes with it
    push(e);
    frames(1);
    EXPECT_TRUE(engine.applicationPaused());
    const auto framesBefore = engine.time().frameCount();
    frames(2);
    EXPECT_EQ(engine.time().frameCount(), framesBefore) << "no frames run while minimised";
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    push(e);
    frames(1);
    EXPECT_FALSE(engine.applicationPaused());
    EXPECT_GT(engine.time().frameCount(), framesBefore);
    EXPECT_EQ(counter.pauses, 1) << "minimising also loses the focus; the game hears one pause";
    EXPECT_EQ(counter.resumes, 1);
}

// The game picks the quality through the device service (its menus); the renderer follows it.
// The font atlas lets go of its pixels once they are on the GPU, and makes them again, the same,
// when the UI renderer needs a new font texture (as after a lost context).
TEST_F(WindowedGame, FontPixelsLeaveMemoryAfterTheFirstFrameAndComeBackForANewTexture)
{
    frames(1);
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    EXPECT_EQ(atlas.TexPixelsAlpha8, nullptr);
    EXPECT_EQ(atlas.TexPixelsRGBA32, nullptr);
    // The pixels as the UI's shader samples them: (1, 1, 1, coverage), from a one-channel texture
    // (whose swizzle glGetTexImage does not apply) or from an RGBA one.
    const auto texturePixels = [&] {
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(atlas.TexID)));
        GLint w = 0;
        GLint h = 0;
        GLint format = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        std::vector<unsigned char> pixels(count * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        if (format == GL_R8) {
            std::vector<unsigned char> coverage(count);
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
            for (std::size_t i = 0; i < count; ++i) {
                pixels[i * 4] = pixels[i * 4 + 1] = pixels[i * 4 + 2] = 255;
                pixels[i * 4 + 3] = coverage[i];
            }
        } else {
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        }
        return std::pair(format, pixels);
    };
    const auto [format, uploaded] = texturePixels();
    EXPECT_EQ(format, GL_R8) << "the font texture keeps one byte a pixel";
    ASSERT_GT(uploaded.size(), 256u * 256u * 4u);
    runner.uiRenderer().releaseFontTexture();
    runner.uiRenderer().newFrame();
    EXPECT_TRUE(texturePixels().second == uploaded);
    frames(1);
}

TEST_F(WindowedGame, DeviceQualityLevelDrivesTheRenderer)
{
    auto* device = engine.service<Device>();
    ASSERT_TRUE(device);
    device->setQualityLevel(0);
    frames(1);
    EXPECT_EQ(runner.quality(), 0);
    EXPECT_FLOAT_EQ(runner.renderer().quality().resolutionScale, QualityPreset::at(0).resolutionScale);
    EXPECT_FLOAT_EQ(runner.renderer().quality().drawDistance, QualityPreset::at(0).drawDistance);
    device->setQualityLevel(5);
    frames(1);
    EXPECT_EQ(runner.renderer().quality().effectsLevel, QualityPreset::at(5).effectsLevel);
}

// ---------------------------------------------------------------------------------------------
// The program itself
// ---------------------------------------------------------------------------------------------

struct GameRun {
    int status = -1;
    std::string output;
};

GameRun runGame(const std::string& environment, const std::string& args)
{
    GameRun run;
    const std::string command = environment + " " FG_GAME_BINARY " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    std::array<char, 512> buffer {};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) {
        run.output += buffer.data();
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool haveDisplay()
{
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

class WindowedProgram : public ::testing::Test {
protected:
    TempFolder tmp;
    // The program's own exit status is what these tests read, so a sanitizer build must not turn
    // the GL driver's and D-Bus' leftovers (see above) into status 1.
    std::string env() const
    {
        return "XDG_DATA_HOME=" + tmp.path().string()
            + " ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0";
    }
};

TEST_F(WindowedProgram, WithoutADisplayItSaysSoAndExitsWithTwo)
{
    const GameRun run = runGame("env -u DISPLAY -u WAYLAND_DISPLAY " + env(), "--prefs memory --seconds 1");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("flightgame: no display"), std::string::npos) << run.output;
}

TEST_F(WindowedProgram, ScreenshotOptionWritesThePngAfterTheSeconds)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "no display";
    }
    const std::string file = (tmp / "shot.png").string();
    const GameRun run = runGame(env(), "--prefs memory --scene 90 --seconds 0.5 --screenshot " + file);
    ASSERT_EQ(run.status, 0) << run.output;
    int w = 0;
    int h = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 3);
    ASSERT_TRUE(pixels) << "not a PNG: " << file;
    stbi_image_free(pixels);
    EXPECT_GE(w, 320);
    EXPECT_GE(h, 200);
}

TEST_F(WindowedProgram, BenchFramesReportsMedianPercentileAndMemory)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "no display";
    }
    const GameRun run = runGame(env(), "--prefs memory --scene 90 --bench-frames 10");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("bench: 10 frames"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("median"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("p99"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("peak RSS"), std::string::npos) << run.output;
}

} // namespace
} // namespace fg
