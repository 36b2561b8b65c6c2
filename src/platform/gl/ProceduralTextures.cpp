/*
 * Computes small pictures pixel by pixel, with no stored state, so equal calls give equal
 * pictures. make turns a name into a call of one painter, which hands a colour function to paint;
 * paint calls it once per pixel with u and v running across the picture. The colour functions mix
 * plain thresholds on u and v with noise from fractal, which layers tilingNoise, which in turn
 * blends hash values. Patterns meet at the edges because they fit a whole number of cells or waves
 * into the picture.
 */
#include "platform/gl/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

namespace fg {

namespace {

// Scrambles a lattice point and a seed into a fixed value from 0 to 1, both ends included. The
// arithmetic is unsigned, so overflow wraps and negative coordinates are allowed.
float hash(int x, int y, unsigned seed)
{
    unsigned h
        = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Noise summed over a few octaves, each tiling with the texture.
float fractal(float u, float v, int period, unsigned seed, int octaves)
{
    // Cells double and weights halve with each octave: period 8 with four octaves gives 8, 16, 32
    // and 64 cells. Dividing by the summed weights, here 0.9375, keeps the result within 0-1. At
    // least one octave is needed, or the division is 0 / 0.
    float sum = 0.0f;
    float amplitude = 0.5f;
    float total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        const int p = period << o;
        sum += amplitude
            * ProceduralTextures::tilingNoise(
                u * static_cast<float>(p), v * static_cast<float>(p), p, seed + static_cast<unsigned>(o));
        total += amplitude;
        amplitude *= 0.5f;
    }
    return sum / total;
}

template <class Fn> TextureImage paint(int size, Fn&& colourAt)
{
    TextureImage image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sampling at pixel centres keeps u and v strictly between 0 and 1, so a cell number
            // such as int(u * 8) is at most 7.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            float r = 0.0f;
            float g = 0.0f;
            float b = 0.0f;
            colourAt(u, v, r, g, b);
            image.set(x, y, r, g, b);
        }
    }
    return image;
}

} // namespace

float ProceduralTextures::tilingNoise(float x, float y, int period, unsigned seed)
{
    period = std::max(1, period);
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    // The second modulo is for negative cells, as % keeps the sign: -1 with period 8 gives 7.
    const auto wrap = [period](int i) { return ((i % period) + period) % period; };
    // Eases the blend so that its slope is 0 at cell borders, which hides the lattice; 0.25
    // becomes about 0.156.
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    const float a = hash(wrap(x0), wrap(y0), seed);
    const float b = hash(wrap(x0 + 1), wrap(y0), seed);
    const float c = hash(wrap(x0), wrap(y0 + 1), seed);
    const float d = hash(wrap(x0 + 1), wrap(y0 + 1), seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

std::optional<TextureImage> ProceduralTextures::make(std::string_view name)
{
    if (name == "checker") {
        return checker();
    }
    if (name == "runway") {
        return runway();
    }
    if (name == "grass") {
        return grass();
    }
    if (name == "water") {
        return water();
    }
    if (name == "concrete") {
        return concrete();
    }
    if (name == "windows") {
        return windows();
    }
    for (const Livery& l : kLiveries) {
        if (name == l.name) {
            return livery(l);
        }
    }
    return std::nullopt;
}

TextureImage ProceduralTextures::checker()
{
    return paint(256, [](float u, float v, float& r, float& g, float& b) {
        // An even number of squares each way keeps the colours alternating across the seam between
        // repeats.
        const bool light = (static_cast<int>(u * 8.0f) + static_cast<int>(v * 8.0f)) % 2 == 0;
        r = g = b = light ? 0.92f : 0.55f;
    });
}

TextureImage ProceduralTextures::runway()
{
    return paint(512, [](float u, float v, float& r, float& g, float& b) {
        float grey = 0.22f + 0.08f * fractal(u, v, 16, 11u, 3);
        const bool edge = (u > 0.04f && u < 0.06f) || (u > 0.94f && u < 0.96f);
        // Dashes of the centre line: 20 of them along the runway.
        const bool centre
            = std::abs(u - 0.5f) < 0.008f && std::fmod(v * 20.0f, 1.0f) < 0.55f && v > 0.08f && v < 0.92f;
        // Threshold bars across both ends.
        const bool inEnd = v < 0.03f || v > 0.97f;
        // The outer v limits leave a thin strip of asphalt between the bars of one repeat and the
        // next.
        const bool bars
            = inEnd && v > 0.006f && v < 0.994f && u > 0.1f && u < 0.9f && std::fmod(u * 16.0f, 1.0f) < 0.45f;
        if (edge || centre || bars) {
            grey = 0.88f;
        }
        r = grey;
        g = grey;
        b = grey * 1.03f;
    });
}

TextureImage ProceduralTextures::grass()
{
    return paint(256, [](float u, float v, float& r, float& g, float& b) {
        const float n = fractal(u, v, 8, 21u, 4);
        // 128 cells over 256 pixels make each cell two pixels wide, a fine grain added to green
        // alone.
        const float blade = tilingNoise(u * 128.0f, v * 128.0f, 128, 22u);
        r = 0.22f + 0.12f * n;
        g = 0.42f + 0.18f * n + 0.06f * blade;
        b = 0.14f + 0.06f * n;
    });
}

TextureImage ProceduralTextures::water()
{
    return paint(256, [](float u, float v, float& r, float& g, float& b) {
        const float n = fractal(u, v, 4, 31u, 4);
        // Twelve whole waves fit along v, so the sine meets itself at the seam; the noise shifts
        // the crests by up to three waves.
        const float ripple = 0.5f + 0.5f * std::sin((v * 12.0f + n * 3.0f) * 6.2831853f);
        // The power narrows the highlight to the crests: a ripple of 0.5 falls to about 0.004.
        const float glint = std::pow(ripple, 8.0f);
        r = 0.06f + 0.10f * n + 0.25f * glint;
        g = 0.25f + 0.15f * n + 0.25f * glint;
        b = 0.45f + 0.15f * n + 0.25f * glint;
    });
}

TextureImage ProceduralTextures::concrete()
{
    return paint(128, [](float u, float v, float& r, float& g, float& b) {
        const float n = fractal(u, v, 8, 41u, 4);
        r = g = b = 0.66f + 0.16f * n;
    });
}

TextureImage ProceduralTextures::windows()
{
    // Four floors of four windows per repeat.
    return paint(128, [](float u, float v, float& r, float& g, float& b) {
        const float cu = std::fmod(u * 4.0f, 1.0f);
        const float cv = std::fmod(v * 4.0f, 1.0f);
        const bool glass = cu > 0.18f && cu < 0.82f && cv > 0.25f && cv < 0.8f;
        if (!glass) {
            r = 0.78f;
            g = 0.76f;
            b = 0.72f;
            return;
        }
        // Hashing the cell number rather than the position gives a whole pane one state, the same
        // in each repeat.
        const bool lit = hash(static_cast<int>(u * 4.0f), static_cast<int>(v * 4.0f), 51u) > 0.6f;
        r = lit ? 0.95f : 0.20f;
        g = lit ? 0.85f : 0.28f;
        b = lit ? 0.55f : 0.38f;
    });
}

// Plane liveries.

const ProceduralTextures::Livery ProceduralTextures::kLiveries[9] = {
    { "livery_red", { 0.85f, 0.2f, 0.15f } },
    { "livery_yellow", { 0.95f, 0.75f, 0.1f } },
    { "livery_blue", { 0.2f, 0.45f, 0.85f } },
    { "livery_white", { 0.92f, 0.93f, 0.95f } },
    { "livery_skyblue", { 0.75f, 0.85f, 0.95f } },
    { "livery_cream", { 0.95f, 0.9f, 0.8f } },
    { "livery_olive", { 0.45f, 0.5f, 0.4f } },
    { "livery_silver", { 0.55f, 0.55f, 0.6f } },
    { "livery_slate", { 0.35f, 0.4f, 0.5f } },
};

TextureImage ProceduralTextures::livery(const Livery& livery)
{
    // One colour all over: the parts are boxes and revolved meshes whose texture coordinates give
    // no single place for a stripe along the fuselage, and the plane keeps the look it is known by.
    return paint(16, [&livery](float, float, float& r, float& g, float& b) {
        // The position is ignored, so all pixels are equal and a 16 x 16 picture is enough.
        r = livery.body[0];
        g = livery.body[1];
        b = livery.body[2];
    });
}

} // namespace fg
