#pragma once

#include <glm/vec2.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace fg {

/// How the game's window opens.
struct WindowSettings {
    std::string title = "Flight";
    int width = 1280; ///< window points (before high-DPI scaling), >= 320
    int height = 720; ///< window points, >= 200
    bool fullscreen = false; ///< desktop-sized borderless fullscreen
    bool vsync = true;
    bool hidden = false; ///< for tests: the window is never shown
};

/// The SDL window and its OpenGL 3.3 core context. It owns SDL: opening it starts SDL, closing it
/// shuts SDL down (one window at a time). Resizable and high-DPI aware: sizes in pixels
/// (`drawableSize`) can differ from window points (`windowSize`), and pointer positions from SDL
/// are in points, so `pixelsPerPoint` converts them.
class SdlWindow {
public:
    /// Starts SDL's video (and game controller) subsystems, opens the window and makes the GL
    /// context current. Null with `error` set when there is no display or no GL 3.3.
    static std::unique_ptr<SdlWindow> open(const WindowSettings& settings, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    void* glContext() const { return context_; }

    /// Size of the drawable area in pixels.
    glm::ivec2 drawableSize() const;
    /// Size of the window in points.
    glm::ivec2 windowSize() const;
    /// Pixels per point in x and y (1 without high-DPI scaling).
    glm::vec2 pixelsPerPoint() const;

    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool fullscreen);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    /// Swaps the back buffer to the screen.
    void present();
    /// The GL renderer's name (e.g. "llvmpipe"), for the log.
    std::string rendererName() const;
    /// Bits of the window's depth buffer (0: none, and nothing would hide anything).
    int depthBits() const;

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
};

} // namespace fg
