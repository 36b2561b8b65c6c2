#pragma once

#include "platform/device/Device.h"
#include "platform/gl/MinimapRenderer.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/gl/TextureImage.h"
#include "platform/window/DesktopInput.h"
#include "platform/window/FrameStats.h"
#include "platform/window/Inspector.h"
#include "platform/window/SdlWindow.h"
#include "platform/window/UiPainter.h"
#include "platform/window/UiRenderer.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace fg {

class Engine;

/// How the windowed game runs.
struct WindowRunOptions {
    int scene = 0; ///< build index loaded first
    std::optional<double> seconds; ///< real seconds to run; unset: until the game or the player quits
    std::string screenshot; ///< PNG written from the last frame (after `seconds`); empty: none
    int quality = -1; ///< graphics preset 0-5; -1: the device service's level
    int benchFrames = 0; ///< > 0: draw this many frames as fast as possible and report times
    WindowSettings window; ///< size, fullscreen, vsync
};

/// The windowed game: an SDL window with a GL 3.3 context, the scene renderer, the UI drawn with
/// Dear ImGui and the desktop input, around the engine's frames.
///
/// One pass of the main loop (`step`):
///   1. poll SDL events: quit, window changes (minimised or focus lost pause the application;
///      restored or focus back resume it), F2 inspector, F3 frame times, F11 fullscreen,
///      F12 screenshot; the rest goes to ImGui and to the desktop input (touches, keys);
///   2. held keys, sticks and the throttle lever (DesktopInput::update);
///   3. the UI system learns the window size; the engine runs one frame of the real time that
///      passed (clamped to kMaxFrameSeconds so a stall does not fling the physics);
///   4. the graphics quality follows the device service's level (game menus set it);
///   5. draw: the scene, the minimaps' ground pictures when due, then the widgets, the inspector and the
///   overlay with ImGui; present.
/// While minimised the loop sleeps and runs no frames.
class WindowRunner {
public:
    static constexpr float kMaxFrameSeconds = 0.1f;

    WindowRunner(Engine& engine, std::ostream& out, std::ostream& err);
    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    /// Opens the window and loads the first scene, then loops until done. Exit status: 0; 2 when
    /// there is no display ("no display" on `err`), no GL 3.3, or the first scene fails to load.
    int run(const WindowRunOptions& options);

    /// The parts of `run`, for tests and tools.
    /// Opens the window, GL, ImGui and the renderer and loads `options.scene`; an error message
    /// (empty on success). A scene index < 0 loads nothing.
    std::string start(const WindowRunOptions& options);
    /// One pass of the main loop with `realSeconds` of frame time; `capture`, when given, gets the
    /// finished picture before it is presented. False once the game or the player asked to quit.
    bool step(float realSeconds, TextureImage* capture = nullptr);
    /// Writes the next presented frame's picture to a file (F12 does this with a dated name).
    void requestScreenshot(std::filesystem::path file) { pendingShot_ = std::move(file); }

    SdlWindow* window() const { return window_.get(); }
    SceneRenderer& renderer() { return renderer_; }
    MinimapRenderer& minimaps() { return minimaps_; }
    UiRenderer& uiRenderer() { return ui_; }
    const FrameStats& stats() const { return stats_; }
    /// The graphics preset drawn with, 0-5 (clamped). The device service's level, when the engine
    /// has one, wins again after the next frame: set that instead to keep a change.
    void setQuality(int level);
    int quality() const { return quality_; }

private:
    void handleEvent(const SDL_Event& event);
    void setPaused(bool paused);
    void draw(float realSeconds);
    void drawOverlay();
    void shutdown();

    Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<DesktopInput> input_;
    SceneRenderer renderer_;
    MinimapRenderer minimaps_;
    UiPainter painter_;
    UiRenderer ui_;
    std::unique_ptr<ImFontAtlas> fonts_; ///< ImGui's fonts, made by us so that a worker can build them
    Inspector inspector_;
    FrameStats stats_;
    bool imgui_ = false;
    bool firstUiFrame_ = false; ///< the UI has not been drawn yet
    bool overlay_ = false;
    bool minimised_ = false;
    bool quit_ = false;
    int quality_ = Device::kDefaultQualityLevel;
    std::optional<std::filesystem::path> pendingShot_;
};

} // namespace fg
