/*
 * Paints the game's widgets with ImGui's background draw list, which lies behind ImGui's own
 * windows. `loadFonts` fills the font atlas up front; `paint` then walks the UI system's draw
 * list, scales each rectangle from UI pixels to ImGui points and hands it to the painter for the
 * widget's type, and `paintFocus` frames one button. They share the UI font, a cache of textures
 * by picture name that `textureFor` fills on first use, and the scale that `paint` stores.
 * `paintFocus` reads that scale, so it belongs after `paint` in a frame.
 */
#include "platform/window/UiPainter.h"

#include "platform/gl/ProceduralTextures.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Minimap.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/window/MinimapPainter.h"
#include "platform/window/ScreenQuad.h"

#include <imgui.h>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace fg {

namespace {

// The UI font is baked this many pixels high and drawn scaled; ImGui's own windows get a
// smaller face (the atlas' first, its default).
constexpr float kInspectorFontPixels = 16.0f;
constexpr float kUiFontPixels = 64.0f;

// `alphaScale` touches the alpha alone; the slider and scrollbar pass 0.5 to dim themselves when
// they cannot be used, so 0.75 becomes 0.375.
ImU32 colour(const Color& c, float alphaScale = 1.0f)
{
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.x, 0.0f, 1.0f), std::clamp(c.y, 0.0f, 1.0f),
        std::clamp(c.z, 0.0f, 1.0f), std::clamp(c.w * alphaScale, 0.0f, 1.0f)));
}

ImVec2 iv(glm::vec2 v)
{
    return ImVec2(v.x, v.y);
}

// A five-pointed star filling a circle of `radius` about `centre`, point up: a fan of ten
// triangles from the centre, since the outline is not convex.
void paintStar(ImDrawList& draw, glm::vec2 centre, float radius, ImU32 tint)
{
    constexpr int kCorners = 10;
    constexpr float kInner = 0.45f; // inner corners, as a share of the radius
    ImVec2 corners[kCorners];
    for (int i = 0; i < kCorners; ++i) {
        const float r = i % 2 == 0 ? radius : radius * kInner;
        // Steps of 36 degrees starting at -90, which is straight up because y points down: corner
        // 0 lies at centre.y - radius. Even corners are the points, odd ones the dents between
        // them.
        const float angle = glm::pi<float>() * (static_cast<float>(i) / 5.0f - 0.5f);
        corners[i] = ImVec2(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
    }
    // Without the anti-aliased fringe of each triangle, which would draw seams between them.
    const ImDrawListFlags flags = draw.Flags;
    draw.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    for (int i = 0; i < kCorners; ++i) {
        // The remainder closes the outline by joining corner 9 to corner 0.
        draw.AddTriangleFilled(iv(centre), corners[i], corners[(i + 1) % kCorners], tint);
    }
    // The draw list is shared, so the shapes that follow need the anti-aliasing back.
    draw.Flags = flags;
}

const char* findFont(bool bold)
{
    static const char* const regular[] = { "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf" };
    static const char* const heavy[] = { "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf", "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf" };
    std::error_code ec;
    for (const char* path : bold ? heavy : regular) {
        // With the error code, a path that cannot be examined counts as absent instead of
        // throwing.
        if (std::filesystem::exists(path, ec)) {
            return path;
        }
    }
    return nullptr;
}

} // namespace

void UiPainter::loadFonts(ImFontAtlas& atlas)
{
    // This face has to be added before the UI font, because ImGui takes the first one in the atlas
    // as its default.
    if (const char* path = findFont(false)) {
        atlas.AddFontFromFileTTF(path, kInspectorFontPixels);
    } else {
        atlas.AddFontDefault();
    }
    const char* boldPath = findFont(true);
    font_ = boldPath ? atlas.AddFontFromFileTTF(boldPath, kUiFontPixels) : nullptr;
    // Covers both a missing bold file and one that ImGui failed to load.
    if (!font_) {
        // No system font: ImGui's built-in one, scaled up, is blocky but legible.
        ImFontConfig config;
        config.SizePixels = 26.0f;
        font_ = atlas.AddFontDefault(&config);
    }
    // The pixels in the form the UI renderer uploads, made now rather than in the first frame.
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // This builds the atlas, so fonts have to be added above it. The returned pointer and sizes
    // are not needed here.
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
}

unsigned UiPainter::textureFor(std::string_view picture)
{
    if (auto it = pictures_.find(picture); it != pictures_.end()) {
        return it->second->id();
    }
    std::optional<TextureImage> image = ProceduralTextures::make(picture);
    auto texture = std::make_unique<GlTexture>();
    // An unknown name gets the checker picture, which is cached under that name too, so each name
    // is made once. The cache owns the texture, and the id returned stays good only as long as its
    // entry does.
    texture->upload(image ? *image : ProceduralTextures::checker());
    const unsigned id = texture->id();
    pictures_.emplace(std::string(picture), std::move(texture));
    return id;
}

void UiPainter::paint(UiSystem& ui, float pointsPerPixel)
{
    // Stored for `paintFocus` and `paintScrollbar`, which scale rectangles of their own. A zero or
    // negative scale counts as 1.
    pointsPerPixel_ = pointsPerPixel > 0.0f ? pointsPerPixel : 1.0f;
    ImDrawList& draw = *ImGui::GetBackgroundDrawList();
    for (const UiSystem::Item& item : ui.drawList()) {
        Widget* widget = item.widget;
        if (!widget || !widget->isActiveAndEnabled()) {
            continue;
        }
        const glm::vec2 lo = item.rect.min * pointsPerPixel_;
        const glm::vec2 hi = item.rect.max * pointsPerPixel_;
        if (!(hi.x > lo.x) && !(hi.y > lo.y)) {
            continue;
        }
        const TypeInfo& type = widget->type();
        const bool contrast = item.canvas && item.canvas->highContrast;
        // The first matching branch wins, and each static_cast below relies on the isA test of its
        // branch. A widget of none of these types draws nothing.
        if (type.isA(typeOf<Image>())) {
            paintImage(draw, static_cast<const Image&>(*widget), lo, hi, contrast);
        } else if (type.isA(typeOf<Text>())) {
            paintText(
                draw, static_cast<const Text&>(*widget), lo, hi, item.scale * pointsPerPixel_, contrast);
        } else if (type.isA(typeOf<Slider>())) {
            paintSlider(draw, static_cast<const Slider&>(*widget), lo, hi);
        } else if (type.isA(typeOf<Scrollbar>())) {
            paintScrollbar(draw, static_cast<const Scrollbar&>(*widget), lo, hi);
        } else if (type.isA(typeOf<Minimap>())) {
            const auto& map = static_cast<const Minimap&>(*widget);
            // The picture is looked up only for a fixed map that names one; otherwise 0 tells the
            // painter that there is no texture.
            MinimapPainter::paint(draw, map, lo, hi, minimaps_ ? minimaps_->picture(map) : nullptr,
                map.fixed && !map.fixedPicture.empty() ? textureFor(map.fixedPicture) : 0u,
                item.scale * pointsPerPixel_);
        } else if (type.isA(typeOf<Button>())) {
            const auto& button = static_cast<const Button&>(*widget);
            if (button.isPressed() && button.interactable) {
                // A button draws only this shade while it is held down, over whatever came earlier
                // in the list.
                draw.AddRectFilled(iv(lo), iv(hi), IM_COL32(0, 0, 0, 70), 6.0f);
            }
        }
    }
}

void UiPainter::paintFocus(const Button* button)
{
    if (!button) {
        return;
    }
    const ScreenRect& rect = button->screenRect();
    const float inset = -4.0f;
    // The inset is negative, so the frame grows by 4 UI pixels on each side: a button from 100 to
    // 200 gets a frame from 96 to 204, before scaling.
    const glm::vec2 lo = (rect.min + glm::vec2(inset)) * pointsPerPixel_;
    const glm::vec2 hi = (rect.max - glm::vec2(inset)) * pointsPerPixel_;
    ImDrawList& draw = *ImGui::GetBackgroundDrawList();
    draw.AddRect(iv(lo), iv(hi), IM_COL32(255, 214, 64, 255), 10.0f, 0, 4.0f);
}

void UiPainter::paintImage(ImDrawList& draw, const Image& image, glm::vec2 lo, glm::vec2 hi, bool contrast)
{
    Color shade = image.color;
    // Fully opaque and fully invisible images keep their colour. An alpha of 0.4 rises to 0.85,
    // while 0.9 stays.
    if (contrast && shade.w > 0.0f && shade.w < 1.0f) {
        // A see-through panel behind read-outs: darker and nearly opaque, so the sky cannot wash it out.
        shade = Color(0.5f * shade.x, 0.5f * shade.y, 0.5f * shade.z, std::max(shade.w, 0.85f));
    }
    const ImU32 tint = colour(shade);
    const float fill = image.fill();
    if (image.color.w <= 0.0f || (image.fillMethod != FillMethod::None && fill <= 0.0f)) {
        return;
    }
    const glm::vec2 size = hi - lo;
    // This branch returns on its own, so a radial fill uses neither the picture nor the object's
    // turn.
    if (image.fillMethod == FillMethod::Radial) {
        // A pie of the inscribed ellipse, starting at the origin side and turning `fill` of a turn.
        const glm::vec2 centre = 0.5f * (lo + hi);
        const glm::vec2 radius = 0.5f * size;
        // Angles where the pie starts, for origins 0 to 3: top, right, bottom, left. Other origins
        // are clamped into that range.
        const float start[4] = { glm::half_pi<float>(), 0.0f, -glm::half_pi<float>(), glm::pi<float>() };
        const float from = start[std::clamp(image.fillOrigin, 0, 3)];
        // Angles grow anticlockwise on screen, hence the minus for clockwise: a fill of 0.25 from
        // the top sweeps -90 degrees and ends at the right.
        const float sweep = glm::two_pi<float>() * fill * (image.clockwise ? -1.0f : 1.0f);
        // A full turn has 64 slices and a quarter 16; a tiny fill still gets 3.
        const int segments = std::max(3, static_cast<int>(64.0f * fill));
        // Screen y grows downwards, so angles are measured with y flipped.
        const auto at = [&](float a) {
            return ImVec2(centre.x + radius.x * std::cos(a), centre.y - radius.y * std::sin(a));
        };
        for (int i = 0; i < segments; ++i) {
            const float a0 = from + sweep * static_cast<float>(i) / static_cast<float>(segments);
            const float a1 = from + sweep * static_cast<float>(i + 1) / static_cast<float>(segments);
            draw.AddTriangleFilled(iv(centre), at(a0), at(a1), tint);
        }
        return;
    }
    glm::vec2 a = lo;
    glm::vec2 b = hi;
    glm::vec2 uvA(0.0f);
    glm::vec2 uvB(1.0f);
    // The rectangle and its texture coordinates are cut by the same share, so the picture is
    // uncovered rather than squeezed. With origin 1, width 200 and fill 0.25, the last 50 are
    // drawn with u from 0.75 to 1.
    if (image.fillMethod == FillMethod::Horizontal) {
        if (image.fillOrigin == 1) {
            a.x = hi.x - size.x * fill;
            uvA.x = 1.0f - fill;
        } else {
            b.x = lo.x + size.x * fill;
            uvB.x = fill;
        }
    } else if (image.fillMethod == FillMethod::Vertical) {
        if (image.fillOrigin == 1) {
            b.y = lo.y + size.y * fill; // from the top down
            uvB.y = fill;
        } else {
            a.y = hi.y - size.y * fill; // from the bottom up
            uvA.y = 1.0f - fill;
        }
    }
    const std::string& picture = image.picture;
    const float corner = std::min(size.x, size.y);
    // A turned object turns its picture about the widget's pivot (the needle of a dial).
    const float turn = image.transform().eulerAngles().z;
    if (turn != 0.0f && picture != "circle" && picture != "ring" && picture != "star") {
        // The pivot is measured on the whole rectangle, not on the part left by the fill, so the
        // axis stays put while the fill changes.
        const auto q = ScreenQuad::rotated(a, b, lo + size * image.pivot, turn);
        if (picture.empty() || picture == "rounded") {
            draw.AddQuadFilled(iv(q[0]), iv(q[1]), iv(q[2]), iv(q[3]), tint);
        } else {
            const auto id = static_cast<std::intptr_t>(textureFor(picture));
            // Texture corners follow the order of `ScreenQuad::rotated`: top-left, top-right,
            // bottom-right, bottom-left.
            draw.AddImageQuad(reinterpret_cast<ImTextureID>(id), iv(q[0]), iv(q[1]), iv(q[2]), iv(q[3]),
                iv(uvA), ImVec2(uvB.x, uvA.y), iv(uvB), ImVec2(uvA.x, uvB.y), tint);
        }
        return;
    }
    if (picture.empty()) {
        draw.AddRectFilled(iv(a), iv(b), tint);
    } else if (picture == "circle") {
        draw.AddCircleFilled(iv(0.5f * (lo + hi)), 0.5f * corner, tint, 48);
    } else if (picture == "ring") {
        const float width = std::max(2.0f, 0.08f * corner);
        // The stroke is centred on its radius, so half its width is taken off to stay inside: a
        // corner of 100 gives width 8, radius 46 and an outer edge at 50.
        draw.AddCircle(iv(0.5f * (lo + hi)), 0.5f * (corner - width), tint, 48, width);
    } else if (picture == "rounded") {
        draw.AddRectFilled(iv(a), iv(b), tint, 0.25f * corner);
    } else if (picture == "star") {
        paintStar(draw, 0.5f * (lo + hi), 0.5f * corner, tint);
    } else {
        const auto id = static_cast<std::intptr_t>(textureFor(picture));
        draw.AddImage(reinterpret_cast<ImTextureID>(id), iv(a), iv(b), iv(uvA), iv(uvB), tint);
    }
}

void UiPainter::paintText(
    ImDrawList& draw, const Text& text, glm::vec2 lo, glm::vec2 hi, float pixelScale, bool contrast)
{
    if (text.text.empty() || text.color.w <= 0.0f) {
        return;
    }
    ImFont* font = font_ ? font_ : ImGui::GetFont();
    const float height = std::max(1.0f, text.size * pixelScale);
    // Alignment counts along the rows of a 3 by 3 grid: 5 gives column 2 and row 1, which is right
    // and middle.
    const int column = static_cast<int>(text.alignment) % 3; // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(text.alignment) / 3; // 0 top, 1 middle, 2 bottom
    const char* begin = text.text.data();
    const char* end = begin + text.text.size();
    int lines = 1;
    for (const char* p = begin; p != end; ++p) {
        lines += *p == '\n' ? 1 : 0;
    }
    const float lineHeight = height * 1.15f;
    const float block = lineHeight * static_cast<float>(lines);
    // `y` is the top of the whole block. Two lines of height 20 take 46, so in a box from 0 to 100
    // the middle row starts at 27.
    float y = row == 0 ? lo.y : row == 1 ? 0.5f * (lo.y + hi.y - block) : hi.y - block;
    const ImU32 ink = colour(text.color);
    // Shadow and outline fade with the text, or they would stay visible behind half-transparent
    // letters.
    const ImU32 shadow = IM_COL32(0, 0, 0, static_cast<int>(110.0f * std::clamp(text.color.w, 0.0f, 1.0f)));
    const ImU32 outline = IM_COL32(0, 0, 0, static_cast<int>(230.0f * std::clamp(text.color.w, 0.0f, 1.0f)));
    const float offset = std::max(1.0f, height * 0.05f);
    // An empty line, also one after a final newline, still takes its height, matching the count
    // above. The loop ends at the break once the last line is drawn.
    while (begin <= end) {
        const char* stop = std::find(begin, end, '\n');
        // Each line is measured by itself so that it can be centred or right-aligned alone; the
        // wrap width of 0 turns wrapping off.
        const float width = font->CalcTextSizeA(height, 1e9f, 0.0f, begin, stop).x;
        const float x = column == 0 ? lo.x : column == 1 ? 0.5f * (lo.x + hi.x - width) : hi.x - width;
        const float top = y + 0.5f * (lineHeight - height);
        if (contrast) {
            // A dark outline all round instead of the soft shadow: reads over a bright sky.
            for (const ImVec2 d : { ImVec2(-1, -1), ImVec2(0, -1), ImVec2(1, -1), ImVec2(-1, 0), ImVec2(1, 0),
                     ImVec2(-1, 1), ImVec2(0, 1), ImVec2(1, 1) }) {
                draw.AddText(
                    font, height, ImVec2(x + d.x * offset, top + d.y * offset), outline, begin, stop);
            }
        } else {
            draw.AddText(font, height, ImVec2(x + offset, top + offset), shadow, begin, stop);
        }
        // Drawn after the outline or shadow, so the letters lie on top.
        draw.AddText(font, height, ImVec2(x, top), ink, begin, stop);
        y += lineHeight;
        if (stop == end) {
            break;
        }
        begin = stop + 1;
    }
}

void UiPainter::paintSlider(ImDrawList& draw, const Slider& slider, glm::vec2 lo, glm::vec2 hi)
{
    const float span = slider.max() - slider.min();
    // An empty range puts the knob at the start instead of dividing by zero.
    const float t = span != 0.0f ? std::clamp((slider.value() - slider.min()) / span, 0.0f, 1.0f) : 0.0f;
    const bool horizontal
        = slider.direction == SlideDirection::LeftToRight || slider.direction == SlideDirection::RightToLeft;
    const glm::vec2 size = hi - lo;
    const float thickness = horizontal ? size.y : size.x;
    const float track = std::max(4.0f, thickness * 0.35f);
    const glm::vec2 centre = 0.5f * (lo + hi);
    glm::vec2 a = lo;
    glm::vec2 b = hi;
    if (horizontal) {
        a = { lo.x, centre.y - 0.5f * track };
        b = { hi.x, centre.y + 0.5f * track };
    } else {
        a = { centre.x - 0.5f * track, lo.y };
        b = { centre.x + 0.5f * track, hi.y };
    }
    const float alpha = slider.interactable ? 1.0f : 0.5f;
    draw.AddRectFilled(iv(a), iv(b), colour({ 0.08f, 0.1f, 0.14f, 0.75f }, alpha), 0.5f * track);
    glm::vec2 knob = centre;
    glm::vec2 fa = a;
    glm::vec2 fb = b;
    // Each case moves one edge of the filled part together with the knob, while the other edge
    // stays at the end where values start. RightToLeft on a track from 0 to 200 with t 0.25 fills
    // 150 to 200 and puts the knob at 150.
    switch (slider.direction) {
    case SlideDirection::LeftToRight:
        fb.x = knob.x = a.x + (b.x - a.x) * t;
        knob.y = centre.y;
        break;
    case SlideDirection::RightToLeft:
        fa.x = knob.x = b.x - (b.x - a.x) * t;
        knob.y = centre.y;
        break;
    case SlideDirection::BottomToTop:
        // Screen y grows downwards, so a larger value has to give a smaller y.
        fa.y = knob.y = b.y - (b.y - a.y) * t;
        knob.x = centre.x;
        break;
    case SlideDirection::TopToBottom:
        fb.y = knob.y = a.y + (b.y - a.y) * t;
        knob.x = centre.x;
        break;
    }
    draw.AddRectFilled(iv(fa), iv(fb), colour({ 0.30f, 0.72f, 1.0f, 0.95f }, alpha), 0.5f * track);
    // At either end the knob's centre sits on the end of the track, so half the knob reaches past
    // the widget's rectangle.
    const float knobRadius = std::max(6.0f, thickness * 0.45f);
    draw.AddCircleFilled(iv(knob), knobRadius, colour({ 1.0f, 1.0f, 1.0f, 0.95f }, alpha), 32);
    draw.AddCircle(iv(knob), knobRadius, IM_COL32(0, 0, 0, 90), 32, 2.0f);
}

void UiPainter::paintScrollbar(ImDrawList& draw, const Scrollbar& bar, glm::vec2 lo, glm::vec2 hi)
{
    const float alpha = bar.interactable ? 1.0f : 0.5f;
    const float round = 0.2f * std::min(hi.x - lo.x, hi.y - lo.y);
    draw.AddRectFilled(iv(lo), iv(hi), colour({ 0.08f, 0.1f, 0.14f, 0.6f }, alpha), round);
    const ScreenRect handle = bar.handleRect();
    if (handle.width() > 0.0f && handle.height() > 0.0f) {
        // The handle's rectangle comes in UI pixels and is scaled here, whereas `lo` and `hi`
        // arrive already scaled.
        draw.AddRectFilled(iv(handle.min * pointsPerPixel_), iv(handle.max * pointsPerPixel_),
            colour({ 0.92f, 0.94f, 0.97f, 0.95f }, alpha), round);
    }
}

} // namespace fg
