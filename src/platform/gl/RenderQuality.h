#pragma once

namespace fg {

/// What a graphics quality preset means to the renderer.
struct RenderQuality {
    float resolutionScale = 1.0f; ///< part of the window's pixels the scene is drawn at, 0.25-1
    float drawDistance = 1.0f; ///< multiplies each camera's far plane, 0.01-1
    int effectsLevel = 2; ///< 0-3: particle budget and mesh detail grow with it

    /// Particles that may live at once at this effects level.
    int particleBudget() const
    {
        return effectsLevel <= 0 ? 300 : effectsLevel == 1 ? 1200 : effectsLevel == 2 ? 3000 : 6000;
    }
    /// Segments around round primitives.
    int meshDetail() const { return effectsLevel <= 0 ? 12 : effectsLevel == 1 ? 18 : 24; }
    /// Keep every n-th terrain sample.
    int terrainStep() const { return effectsLevel <= 0 ? 2 : 1; }
    /// Wave height of the sea in metres (flat on the lowest level).
    float waveHeight() const { return effectsLevel <= 0 ? 0.0f : 0.35f; }
    /// Meshes that are not large are lit per pixel (the top level); below it, per vertex.
    bool perPixelLighting() const { return effectsLevel >= 3; }

    bool operator==(const RenderQuality&) const = default;
};

} // namespace fg
