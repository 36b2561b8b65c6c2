/*
 * Drives the windowed game from opening to teardown. `start` brings up the window, renderers,
 * ImGui and first scene while worker threads load the fonts and the scene, and `run` then calls
 * `step` until something ends the loop. Each drawn step passes events to ImGui and the desktop
 * input, runs one engine frame, draws the scene and the UI over it, takes any wanted picture and
 * presents. `shutdown` undoes `start` in an order set by the GL context, and it copes with a start
 * that failed part-way. The quality level lives in two places, the device service and `quality_`,
 * and `step` brings the second into line with the first.
 */
#include "platform/window/WindowRunner.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/QualityPreset.h"
#include "platform/gl/GlHeaders.h"
#include "platform/prefs/DataFolder.h"
#include "platform/ui/UiSetup.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Screenshot.h"

#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <future>

namespace fg {

namespace {

RenderQuality renderQualityFor(int level)
{
    const QualityPreset& preset = QualityPreset::at(level);
    RenderQuality q;
    q.resolutionScale = preset.resolutionScale;
    q.drawDistance = preset.drawDistance;
    q.effectsLevel = preset.effectsLevel;
    return q;
}

double secondsSince(Uint64 start)
{
    // The ticks are subtracted as integers before the conversion, so a large counter value costs
    // no precision.
    return static_cast<double>(SDL_GetPerformanceCounter() - start)
        / static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace

WindowRunner::WindowRunner(Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine)
    , out_(out)
    , err_(err)
    , inspector_(engine)
{
}

WindowRunner::~WindowRunner()
{
    shutdown();
}

// Runs from `run` and again from the destructor. The second pass skips the ImGui part because
// `imgui_` is cleared, and resetting the empty pointers does nothing.
void WindowRunner::shutdown()
{
    input_.reset();
    if (imgui_) {
        ui_.release();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        imgui_ = false;
    }
    fonts_.reset(); // after the context that used it
    renderer_.clearCaches(); // GL objects go while the context still exists
    minimaps_.clear();
    painter_.releaseTextures();
    // The window goes last because the releases above need the GL context.
    window_.reset();
}

void WindowRunner::setQuality(int level)
{
    // `renderQualityFor` gets the clamped value, and `step` compares this same value with the
    // device's level, so the two settle as equal.
    quality_ = QualityPreset::clampLevel(level);
    renderer_.setQuality(renderQualityFor(quality_));
}

std::string WindowRunner::start(const WindowRunOptions& options)
{
    // The device service holds the quality level the game chooses (a menu writes it there);
    // --quality overrides its start value.
    Device* device = engine_.service<Device>();
    // A negative option leaves the device's level as it is.
    if (options.quality >= 0 && device) {
        device->setQualityLevel(options.quality);
    }
    // The device's own level wins because it is read back after the override. Without a device the
    // option counts, and without either the current `quality_` stays.
    const int startQuality = device ? device->qualityLevel()
        : options.quality >= 0      ? options.quality
                                    : quality_;
    addUi(engine_); // touches and keys need somewhere to go (each added only when missing)

    // Work that needs no window goes on worker threads while the window opens and the shaders
    // build: the textures, the font atlas and the scene. The scene's load touches only the
    // engine, the window side only SDL, GL and ImGui, and neither looks at the other's until the
    // joins below (a return before them joins too).
    renderer_.prepareTextures();
    // The atlas must exist before the worker starts, since the lambda dereferences `fonts_`. On an
    // early return the futures' destructors wait for the workers, so the atlas is still there when
    // they finish; only then can `run` call `shutdown`, which frees it.
    fonts_ = std::make_unique<ImFontAtlas>();
    std::future<void> fonts = std::async(std::launch::async, [this] { painter_.loadFonts(*fonts_); });
    std::future<std::optional<SceneError>> scene;
    if (options.scene >= 0) {
        scene = std::async(std::launch::async,
            [this, index = options.scene] { return engine_.scenes().loadIndexNow(index); });
    }
    std::string error;
    window_ = SdlWindow::open(options.window, error);
    if (!window_) {
        return error;
    }
    Log::info("window: " + std::to_string(window_->drawableSize().x) + " x "
        + std::to_string(window_->drawableSize().y) + " pixels, OpenGL renderer " + window_->rendererName()
        + ", depth buffer " + std::to_string(window_->depthBits()) + " bits");

    setQuality(startQuality);
    if (std::string e = renderer_.init(); !e.empty()) {
        return "the renderer's shaders do not build: " + e;
    }
    if (std::string e = minimaps_.init(); !e.empty()) {
        return "the minimap's shaders do not build: " + e;
    }
    painter_.setMinimapPictures(&minimaps_);

    // The context may not see the atlas before the worker has finished with it. `get` also
    // rethrows here whatever the worker threw.
    fonts.get();
    IMGUI_CHECKVERSION();
    ImGui::CreateContext(fonts_.get());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // never write a settings file into the player's current folder
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window_->handle(), window_->glContext());
    // Set before `ui_.init` can fail, so that `shutdown` takes down the context and the SDL
    // backend in that case too.
    imgui_ = true;
    if (std::string e = ui_.init(); !e.empty()) {
        return "the UI's shaders do not build: " + e;
    }
    firstUiFrame_ = true;

    // The future is valid only when a scene was asked for. The error is collected after the window
    // side is complete, so a shader error is reported ahead of a scene error.
    if (scene.valid()) {
        if (std::optional<SceneError> loadError = scene.get()) {
            return loadError->describe();
        }
    }
    // Made last, once nothing can fail any more. `step` uses it without a test, so it needs a
    // `start` that succeeded.
    input_ = std::make_unique<DesktopInput>(engine_);
    return {};
}

int WindowRunner::run(const WindowRunOptions& options)
{
    WindowRunOptions opened = options;
    if (options.benchFrames > 0) {
        opened.window.vsync = false; // measure the work, not the display's refresh
    }
    if (std::string error = start(opened); !error.empty()) {
        err_ << "flightgame: " << error << '\n';
        shutdown();
        return 2;
    }

    // Every frame's full time goes into the statistics, but the time handed to the next frame is
    // capped. A frame of 250 ms is recorded as 250 and moves the next one by 0.1 s. The first
    // frame has nothing measured before it and takes 1/60 s.
    if (options.benchFrames > 0) {
        FrameStats bench(true);
        Uint64 last = SDL_GetPerformanceCounter();
        float dt = 1.0f / 60.0f;
        for (int i = 0; i < options.benchFrames && step(dt); ++i) {
            const double seconds = secondsSince(last);
            last = SDL_GetPerformanceCounter();
            bench.add(seconds * 1000.0);
            dt = static_cast<float>(std::min(seconds, static_cast<double>(kMaxFrameSeconds)));
        }
        // Read before `shutdown`, which destroys the window.
        const glm::ivec2 size = window_->drawableSize();
        char line[256];
        std::snprintf(line, sizeof line,
            "bench: %zu frames at %d x %d, quality %d: median %.2f ms, p99 %.2f ms, peak RSS %.1f MiB\n",
            bench.all().size(), size.x, size.y, quality_, FrameStats::percentile(bench.all(), 50.0),
            FrameStats::percentile(bench.all(), 99.0), FrameStats::peakResidentMebibytes());
        out_ << line;
        shutdown();
        return 0;
    }

    int status = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    while (true) {
        // Measured from the top of one pass to the top of the next, so it includes presenting and
        // any wait for the display.
        const double seconds = secondsSince(last);
        last = SDL_GetPerformanceCounter();
        const float dt = static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(kMaxFrameSeconds)));
        // Decided before the frame runs, because the last one may need capturing. With a limit of
        // 2 s, an engine time of 1.99 and a dt of 0.016 give 2.006, so this frame is the last.
        const bool finalFrame = options.seconds && engine_.time().realTime() + dt >= *options.seconds;
        // Passing a picture also makes `step` draw while minimised, where it would otherwise only
        // sleep.
        if (finalFrame && !options.screenshot.empty()) {
            TextureImage picture;
            step(dt, &picture);
            if (std::string e = Screenshot::writePng(picture, options.screenshot); !e.empty()) {
                err_ << "flightgame: " << e << '\n';
                status = 2;
            }
            break;
        }
        if (!step(dt) || finalFrame) {
            break;
        }
    }
    shutdown();
    return status;
}

void WindowRunner::setPaused(bool paused)
{
    // Minimising also takes the focus away: the game hears each change once.
    if (engine_.applicationPaused() != paused) {
        engine_.setApplicationPaused(paused);
    }
}

// `step` has already shown the event to ImGui. An event that returns early here never reaches the
// desktop input.
void WindowRunner::handleEvent(const SDL_Event& event)
{
    if (event.type == SDL_QUIT) {
        quit_ = true;
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.windowID != SDL_GetWindowID(window_->handle())) {
            return; // a window closed earlier still has events in SDL's queue
        }
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            input_->releaseAll();
            setPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input_->releaseAll();
            setPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // Either event clears `minimised_`, so getting the focus back is enough for frames to run
        // again.
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            minimised_ = false;
            setPaused(false);
            break;
        default:
            break;
        }
    }
    // Auto-repeat is left out, as holding F3 would otherwise flip the overlay on and off. Repeats
    // go on to the desktop input below.
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        switch (event.key.keysym.sym) {
        case SDLK_F2:
            inspector_.toggle();
            return;
        case SDLK_F3:
            overlay_ = !overlay_;
            return;
        case SDLK_F11:
            window_->toggleFullscreen();
            return;
        case SDLK_F12: {
            const DataFolder::Result folder = DataFolder::userDataDir();
            // This only notes the file name; the picture is taken at the end of a step that draws.
            // Without a user data folder it goes under the current one.
            requestScreenshot(Screenshot::nextFileName(
                (folder.ok() ? folder.path : std::filesystem::path(".")) / "screenshots"));
            return;
        }
        default:
            break;
        }
    }
    // ImGui works out these flags in `NewFrame`, so they tell what it wanted as of the last frame
    // drawn.
    const ImGuiIO& io = ImGui::GetIO();
    input_->handleEvent(event, window_->pixelsPerPoint(), window_->drawableSize(), io.WantCaptureMouse,
        io.WantCaptureKeyboard);
}

bool WindowRunner::step(float realSeconds, TextureImage* capture)
{
    // There is no window before `start` or after `shutdown`.
    if (!window_) {
        return false;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        handleEvent(event);
    }
    if (quit_ || engine_.quitRequested()) {
        return false;
    }
    // Returning true keeps the loop going, so the event that restores the window can still be
    // polled. The 50 ms sleep holds this to about 20 polls a second.
    if (minimised_ && !capture) {
        SDL_Delay(50);
        return true;
    }
    // Tested for finiteness first because `std::clamp` lets a NaN through. NaN and infinity become
    // a frame of zero length.
    const float dt = std::isfinite(realSeconds) ? std::clamp(realSeconds, 0.0f, kMaxFrameSeconds) : 0.0f;
    input_->update(dt, ImGui::GetIO().WantCaptureKeyboard);
    const glm::ivec2 pixels = window_->drawableSize();
    if (auto* ui = engine_.service<UiSystem>()) {
        ui->setScreenSize(static_cast<float>(pixels.x), static_cast<float>(pixels.y));
    }
    engine_.runFrame(dt);
    // This is the clamped time, so the overlay's figures stop at 100 ms, unlike the benchmark's.
    stats_.add(static_cast<double>(dt) * 1000.0);
    // Checked after the engine's frame, so that a level a menu sets during it already applies to
    // this draw.
    if (const Device* device = engine_.service<Device>(); device && device->qualityLevel() != quality_) {
        setQuality(device->qualityLevel());
    }
    draw(dt);
    // Pictures are read before `present`, since a swap leaves the back buffer's contents
    // undefined.
    if (capture) {
        *capture = Screenshot::capture(pixels);
    }
    if (pendingShot_) {
        // The request is cleared before writing, so a failed write gives one warning and is not
        // tried again every frame.
        const std::filesystem::path file = *pendingShot_;
        pendingShot_.reset();
        if (std::string e = Screenshot::writePng(Screenshot::capture(pixels), file); !e.empty()) {
            Log::warning(e);
        } else {
            Log::info("screenshot: " + file.string());
        }
    }
    window_->present();
    // A quit asked for during this frame ends the loop only after the frame has been presented.
    return !engine_.quitRequested();
}

void WindowRunner::draw(float realSeconds)
{
    const glm::ivec2 pixels = window_->drawableSize();
    renderer_.render(engine_, pixels, realSeconds);
    // The minimap pictures are made before the UI, because the painter was given `minimaps_` as
    // their source.
    minimaps_.render(engine_, renderer_, pixels);

    ui_.newFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (auto* ui = engine_.service<UiSystem>()) {
        // The UI system is laid out in drawable pixels while ImGui works in points. At 2 pixels
        // per point the scale is 0.5, so a widget 800 pixels wide covers 400 points.
        painter_.paint(*ui, 1.0f / window_->pixelsPerPoint().x);
        painter_.paintFocus(input_ ? input_->focusedButton() : nullptr);
    }
    inspector_.draw(realSeconds);
    if (overlay_) {
        drawOverlay();
    }
    ImGui::Render();
    // `GetDrawData` is valid only after `ImGui::Render` and until the next `NewFrame`.
    ui_.render(*ImGui::GetDrawData());
    if (firstUiFrame_) {
        // The loads and the first uploads (the font atlas's pixels among them) are over: hand
        // what they freed back to the system rather than keep it in the allocator's free lists
        // for the life of the game.
        firstUiFrame_ = false;
        malloc_trim(0);
    }
}

void WindowRunner::drawOverlay()
{
    const ImGuiIO& io = ImGui::GetIO();
    // The pivot (1, 0) makes this the window's top right corner. On a display 1280 points wide the
    // right edge stays at 1268 and the box grows to the left with its text.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - 12.0f, 12.0f), ImGuiCond_Always, ImVec2(1.0f, 0.0f));
    ImGui::SetNextWindowBgAlpha(0.6f);
    // `NoInputs` lets the mouse through to the game beneath, and `NoSavedSettings` keeps the box
    // out of ImGui's settings.
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize
        | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav
        | ImGuiWindowFlags_NoInputs;
    if (ImGui::Begin("Frame times", nullptr, flags)) {
        const std::vector<float> recent = stats_.recent();
        std::vector<double> samples(recent.begin(), recent.end());
        ImGui::Text("%.2f ms  (median %.2f, p99 %.2f)", stats_.lastMilliseconds(),
            FrameStats::percentile(samples, 50.0), FrameStats::percentile(samples, 99.0));
        // The scale is fixed at 0 to 50 ms, so the curve's height means the same from one moment
        // to the next.
        ImGui::PlotLines("##frames", recent.data(), static_cast<int>(recent.size()), 0, nullptr, 0.0f, 50.0f,
            ImVec2(240, 50));
        const glm::ivec2 pixels = window_->drawableSize();
        ImGui::Text(
            "%d x %d, quality %d (%s)", pixels.x, pixels.y, quality_, QualityPreset::at(quality_).name);
        ImGui::Text("drawn %d, culled %d, particles %zu", renderer_.drawnCount(), renderer_.culledCount(),
            renderer_.particles().particles().size());
        ImGui::Text("peak memory %.1f MiB", FrameStats::peakResidentMebibytes());
    }
    // ImGui needs `End` after every `Begin`, even one that returned false.
    ImGui::End();
}

} // namespace fg
