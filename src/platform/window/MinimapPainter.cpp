/*
 * Draws one minimap widget into an ImGui draw list, in screen coordinates with y pointing down.
 * The frame goes down first. A map in fixed mode then gets at most its picture, while another gets
 * the ground picture, the icons and the middle arrow in that order, later shapes covering earlier
 * ones. Icon places come in map units with y up and pass through `onWidget`; the widget's corners
 * go the other way, through `Minimap::toWorld`, to find which part of the ground picture to show.
 * Nothing is kept between calls.
 */
#include "platform/window/MinimapPainter.h"

#include "platform/ui/Minimap.h"

#include <imgui.h>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace fg {

namespace {

ImU32 colour(const Color& c)
{
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.x, 0.0f, 1.0f), std::clamp(c.y, 0.0f, 1.0f),
        std::clamp(c.z, 0.0f, 1.0f), std::clamp(c.w, 0.0f, 1.0f)));
}

ImVec2 iv(glm::vec2 v)
{
    return ImVec2(v.x, v.y);
}

ImTextureID textureId(unsigned id)
{
    // Widened to pointer size first, so a 32-bit GL name is not cast straight to a pointer type.
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(id));
}

// A point of the widget for map units (x right, y up).
glm::vec2 onWidget(glm::vec2 map, glm::vec2 middle, glm::vec2 half)
{
    // With middle (100, 100) and half (50, 50), map point (1, 1) lands at (150, 50), the top right
    // corner.
    return middle + glm::vec2(map.x, -map.y) * half;
}

// `p` turned clockwise on screen by `degrees` about `about`.
glm::vec2 turned(glm::vec2 p, glm::vec2 about, float degrees)
{
    const float a = glm::radians(degrees);
    const glm::vec2 d = p - about;
    // With y down this matrix turns clockwise: the offset (0, -1), straight up, becomes (1, 0), to
    // the right, at 90 degrees.
    return about + glm::vec2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
}

void arrow(ImDrawList& draw, glm::vec2 at, float size, float turn, ImU32 fill)
{
    const glm::vec2 tip = turned(at + glm::vec2(0.0f, -0.6f * size), at, turn);
    const glm::vec2 left = turned(at + glm::vec2(-0.45f * size, 0.45f * size), at, turn);
    const glm::vec2 notch = turned(at + glm::vec2(0.0f, 0.2f * size), at, turn);
    const glm::vec2 right = turned(at + glm::vec2(0.45f * size, 0.45f * size), at, turn);
    // The shape is concave at `notch`. ImGui fans the fill out from the first point, so starting
    // at `tip` splits it along the line from tip to notch and keeps the fill inside the outline.
    draw.AddQuadFilled(iv(tip), iv(right), iv(notch), iv(left), fill);
    draw.AddQuad(
        iv(tip), iv(right), iv(notch), iv(left), IM_COL32(0, 0, 0, 200), std::max(1.0f, 0.08f * size));
}

} // namespace

void MinimapPainter::paint(ImDrawList& draw, const Minimap& map, glm::vec2 lo, glm::vec2 hi,
    const MinimapRenderer::Picture* picture, unsigned fixedTexture, float pixelScale)
{
    const glm::vec2 middle = 0.5f * (lo + hi);
    const glm::vec2 half = 0.5f * (hi - lo);
    const float border = std::max(2.0f, 3.0f * pixelScale);
    const float round = 0.08f * std::min(half.x, half.y);
    draw.AddRectFilled(iv(lo - border), iv(hi + border), colour(map.frameColor), round + border);
    if (map.fixed) {
        if (fixedTexture != 0) {
            draw.AddImageRounded(
                textureId(fixedTexture), iv(lo), iv(hi), ImVec2(0, 0), ImVec2(1, 1), colour(map.tint), round);
        }
        // Leaves before the clip rectangle is pushed, so there is none to pop here.
        return;
    }
    draw.PushClipRect(iv(lo), iv(hi), true);
    if (picture && picture->color != 0 && picture->halfSize > 0.0f) {
        // Each corner of the widget shows the ground at its world place; the picture is north up
        // with its first row in the south.
        const std::array<glm::vec2, 4> corners
            = { glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(1, -1), glm::vec2(-1, -1) };
        std::array<ImVec2, 4> uv {};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const glm::vec3 w = map.toWorld(corners[i]);
            // World x and z run from -halfSize to +halfSize about the centre and become 0 to 1:
            // centre 100, halfSize 200 and w.x 200 give 0.75. The picture's `centre.y` holds a
            // world z.
            uv[i] = ImVec2(0.5f + 0.5f * (w.x - picture->centre.x) / picture->halfSize,
                0.5f + 0.5f * (w.z - picture->centre.y) / picture->halfSize);
        }
        draw.AddImageQuad(textureId(picture->color), iv(lo), ImVec2(hi.x, lo.y), iv(hi), ImVec2(lo.x, hi.y),
            uv[0], uv[1], uv[2], uv[3], colour(map.tint));
    }
    for (const Minimap::Icon& icon : map.icons()) {
        const float size = std::max(4.0f, icon.size * pixelScale);
        // Pinned icons sit just inside the frame.
        glm::vec2 at = onWidget(icon.at, middle, half);
        if (icon.pinned) {
            at = glm::clamp(at, lo + 0.5f * size, hi - 0.5f * size);
        }
        const ImU32 fill = colour(icon.color);
        const ImU32 ink = IM_COL32(0, 0, 0, 190);
        switch (icon.kind) {
        case MinimapIconKind::Player:
            arrow(draw, at, size, icon.turn, fill);
            break;
        case MinimapIconKind::Ring:
            // The dark ring is the wider one and shows as a rim on both sides: at size 20 it is 6
            // thick under a coloured ring of 4.
            draw.AddCircle(iv(at), 0.5f * size, ink, 20, std::max(2.0f, 0.3f * size));
            draw.AddCircle(iv(at), 0.5f * size, fill, 20, std::max(1.5f, 0.2f * size));
            break;
        case MinimapIconKind::Goal: {
            const float r = 0.6f * size;
            const ImVec2 n(at.x, at.y - r), e(at.x + r, at.y), s(at.x, at.y + r), w(at.x - r, at.y);
            draw.AddQuadFilled(n, e, s, w, fill);
            draw.AddQuad(n, e, s, w, ink, std::max(1.0f, 0.12f * size));
            break;
        }
        case MinimapIconKind::Marker:
            draw.AddCircleFilled(iv(at), 0.35f * size, fill, 12);
            break;
        }
    }
    // The followed object: the arrow in the middle, pointing up (or along its heading north up).
    arrow(draw, middle, std::max(8.0f, 18.0f * pixelScale), map.rotateWithHeading ? 0.0f : map.heading(),
        IM_COL32(255, 214, 64, 255));
    draw.PopClipRect();
}

} // namespace fg
