#pragma once

#include "platform/gl/TextureImage.h"

#include <optional>
#include <string_view>

namespace fg {

/// The built-in textures, drawn by code (materials name them in scene files):
///   checker   grey and white squares, 8 x 8 (also the placeholder for an unknown name)
///   runway    asphalt with white edge lines, a dashed centre line along v and threshold bars
///             at both ends (one repeat is one whole runway)
///   grass     mottled greens
///   water     deep blue with lighter ripples
///   concrete  light grey with fine grain
///   windows   a facade of lit and dark windows in rows (for buildings)
///   livery_*  a plane's paint (its body colour), see kLiveries
/// Every texture tiles seamlessly. The same name always gives the same picture.
class ProceduralTextures {
public:
    static constexpr const char* kNames[] = { "checker", "runway", "grass", "water", "concrete", "windows",
        "livery_red", "livery_yellow", "livery_blue", "livery_white", "livery_skyblue", "livery_cream",
        "livery_olive", "livery_silver", "livery_slate" };

    /// A plane's paint. Its colours live in the texture, so that a material's main colour can be
    /// set back to white (the menus do) without repainting the plane.
    struct Livery {
        const char* name;
        float body[3]; ///< the paint
    };
    static const Livery kLiveries[9];

    /// The texture of that name; nothing for another name.
    static std::optional<TextureImage> make(std::string_view name);

    static TextureImage checker();
    static TextureImage runway();
    static TextureImage grass();
    static TextureImage water();
    static TextureImage concrete();
    static TextureImage windows();
    static TextureImage livery(const Livery& livery);

    /// Smooth value noise that tiles with period `period` (cells) in x and y; 0-1.
    static float tilingNoise(float x, float y, int period, unsigned seed);
};

} // namespace fg
