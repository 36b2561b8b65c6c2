#pragma once

#include "platform/gl/GlTexture.h"
#include "platform/gl/MinimapRenderer.h"
#include "platform/ui/UiSystem.h"

#include <glm/vec2.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

struct ImDrawList;
struct ImFont;
struct ImFontAtlas;

namespace fg {

class Image;
class Text;
class Slider;
class Scrollbar;
class Button;

/// Draws the UI system's widgets in their laid-out rectangles with Dear ImGui draw lists (beneath
/// every ImGui window, so the inspector stays on top):
///   Image      its colour, over its picture when it names one; fill methods cut it
///              (horizontal, vertical, radial); the pictures "circle", "ring" (centred, as wide as the
///              rectangle's shorter side) and "rounded" are shapes, the procedural texture names are
///              textures, anything else the checker
///   Text       its lines in its colour at `size` reference pixels, aligned in the rectangle,
///              with a soft shadow so that it reads over the sky and over the ground (an outline
///              on a `highContrast` canvas, whose translucent images are also darker and denser)
///   Button     a darker veil while it is held
///   Slider     a track, the filled part up to the value and a round knob
///   Scrollbar  a track and its handle
///   Minimap    see MinimapPainter
/// Text is drawn from a font baked large and scaled down, so it stays sharp from a phone to a
/// 4K desktop window.
class UiPainter {
public:
    /// Adds the fonts to `atlas` and rasterises them into its pixels. Touches nothing else, so it
    /// may run on a worker thread while the window opens; hand the atlas to ImGui::CreateContext.
    void loadFonts(ImFontAtlas& atlas);

    /// Paints every widget of `ui`'s draw list. `pointsPerPixel` converts the UI's screen pixels
    /// into ImGui's coordinates (1 without high-DPI scaling).
    void paint(UiSystem& ui, float pointsPerPixel);
    /// Draws the keyboard and gamepad focus frame around `button` (none when null), after `paint`.
    void paintFocus(const Button* button);
    /// Where minimap widgets find their ground pictures (null: they draw without one).
    void setMinimapPictures(const MinimapRenderer* pictures) { minimaps_ = pictures; }
    /// Frees the pictures' GL textures (while the context is still current).
    void releaseTextures() { pictures_.clear(); }

private:
    /// `contrast`: the widget's canvas is `highContrast`.
    void paintImage(ImDrawList& draw, const Image& image, glm::vec2 lo, glm::vec2 hi, bool contrast);
    void paintText(
        ImDrawList& draw, const Text& text, glm::vec2 lo, glm::vec2 hi, float pixelScale, bool contrast);
    void paintSlider(ImDrawList& draw, const Slider& slider, glm::vec2 lo, glm::vec2 hi);
    void paintScrollbar(ImDrawList& draw, const Scrollbar& bar, glm::vec2 lo, glm::vec2 hi);
    /// The GL texture of a picture name, made on first use.
    unsigned textureFor(std::string_view picture);

    std::map<std::string, std::unique_ptr<GlTexture>, std::less<>> pictures_;
    float pointsPerPixel_ = 1.0f;
    const MinimapRenderer* minimaps_ = nullptr;
    ImFont* font_ = nullptr; ///< the UI face in ImGui's atlas (owned by the atlas)
};

} // namespace fg
