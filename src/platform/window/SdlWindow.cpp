#include "platform/window/SdlWindow.h"

#include "platform/gl/GlHeaders.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

namespace fg {

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowSettings& settings, std::string& error)
{
    // Touch and mouse stay apart: a finger must not also arrive as mouse events (it would be
    // handled twice), and the mouse is already the touch with id 0.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // SDL falls back to drawing off screen when it finds no display; a player would then see
    // nothing, so that counts as no display unless SDL_VIDEODRIVER asked for it on purpose.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "no display: SDL found only its " + std::string(name)
            + " video driver (set DISPLAY, or SDL_VIDEODRIVER=" + std::string(name)
            + " to draw off screen anyway)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Game controllers and sensors are welcome but not required.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_InitSubSystem(SDL_INIT_SENSOR);

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        std::max(settings.width, 320), std::max(settings.height, 200), flags);
    if (!window->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr; // the destructor closes the window
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    if (settings.fullscreen) {
        window->setFullscreen(true);
    }
    return window;
}

SdlWindow::~SdlWindow()
{
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    // The window is the game's only user of SDL. Quitting it all drops the events the closed
    // window left in the queue (a next window would get its id and hear them) and lets go of
    // SDL's D-Bus connection, which quitting the subsystems one by one keeps.
    SDL_Quit();
}

glm::ivec2 SdlWindow::drawableSize() const
{
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return { std::max(w, 1), std::max(h, 1) };
}

glm::ivec2 SdlWindow::windowSize() const
{
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return { std::max(w, 1), std::max(h, 1) };
}

glm::vec2 SdlWindow::pixelsPerPoint() const
{
    return glm::vec2(drawableSize()) / glm::vec2(windowSize());
}

void SdlWindow::setFullscreen(bool fullscreen)
{
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen_ = fullscreen;
    }
}

void SdlWindow::present()
{
    SDL_GL_SwapWindow(window_);
}

std::string SdlWindow::rendererName() const
{
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "unknown";
}

int SdlWindow::depthBits() const
{
    int bits = 0;
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &bits);
    return bits;
}

} // namespace fg
