#pragma once

#include <array>

namespace fg {

/// How finely a round primitive is drawn, from how big it shows on screen. A software renderer pays
/// for every vertex and triangle, however few pixels they cover; a cylinder a few pixels across
/// looks the same with 6 segments as with 24.
///
/// Level 0 is the full detail, each level after it half the segments of the one before (never
/// fewer than `kMinDetail`). The thresholds keep a coarser outline within about a pixel of the
/// round one: a polygon of n sides strays from its circle by 1 - cos(pi / n) of the radius, 3.4 %
/// at 12 sides (under a pixel below 24 pixels of radius) and 13 % at 6 (under a pixel below 6).
/// A level is left for a finer one only a quarter above its threshold, so an object that hovers
/// at a threshold keeps its mesh instead of flickering between two.
class MeshLod {
public:
    static constexpr int kLevels = 3;
    static constexpr int kMinDetail = 6;
    /// Screen radius in pixels below which level i + 1 is used instead of level i.
    static constexpr std::array<float, kLevels - 1> kCoarserBelow = { 24.0f, 6.0f };
    /// A coarser level goes finer again only above its threshold times this.
    static constexpr float kHysteresis = 1.25f;

    /// The level for an object whose bounding sphere shows `pixels` of radius on screen, given the
    /// level it was drawn at last frame (`previous`, or -1 for an object not drawn then).
    static int choose(float pixels, int previous);
    /// Segments around the shape at `level` (0 to kLevels - 1) when the full detail is `fullDetail`.
    static int detail(int fullDetail, int level);
    /// A terrain patch strays from the full ground by at most this many pixels on screen at a
    /// coarser level (less than a pixel's jump when it changes).
    static constexpr float kTerrainPixels = 1.0f;
    /// The coarsest level whose error (`errors`, metres, by level; infinite for a level the patch
    /// may not use) shows under `kTerrainPixels` from `distance` metres, the previous level kept
    /// until its error shows a quarter above that.
    static int terrainLevel(
        const std::array<float, kLevels>& errors, float distance, float pixelsPerUnit, int previous);
    /// Screen radius in pixels of a sphere of `radius` metres at `distance` metres from the eye;
    /// `pixelsPerUnit` is half the picture's height times the projection's y scale (1 / tan of
    /// half the vertical field of view). An eye inside the sphere sees it as large as can be.
    static float screenRadius(float radius, float distance, float pixelsPerUnit);
};

} // namespace fg
