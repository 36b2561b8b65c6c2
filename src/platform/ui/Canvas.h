#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

#include <glm/vec2.hpp>

namespace fg {

/// The root of a screen-space layout. The widgets below its object are laid out against the whole
/// screen and drawn (and hit-tested) as one layer: a canvas of higher `order` lies on top; among
/// equal orders the later-made canvas lies on top.
///
/// Widget offsets and sizes are in reference pixels. With `scaleWithScreen` one reference pixel
/// is `scaleFor(w, h)` screen pixels, so a layout made for `referenceResolution` fits a phone
/// and a desktop window alike; without it, one reference pixel is one screen pixel.
class Canvas : public Behaviour {
public:
    int order = 0; ///< draw and touch order between canvases, higher on top
    bool scaleWithScreen = true;
    glm::vec2 referenceResolution { 1280.0f, 720.0f }; ///< reference pixels, each > 0
    /// 0: scale by the width ratio, 1: by the height ratio, between: a geometric blend of both.
    float matchWidthOrHeight = 0.5f;
    /// The player's size for this layer (a HUD size setting): multiplies the scale, 0.5-2.
    float userScale = 1.0f;
    /// Outlined text and darker, more opaque translucent panels: a layer that reads in sunlight.
    bool highContrast = false;

    /// Screen pixels per reference pixel on a `screenWidth` x `screenHeight` pixel screen (> 0),
    /// `userScale` included.
    float scaleFor(float screenWidth, float screenHeight) const;

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<Canvas>& t);

private:
    float screenScale(float screenWidth, float screenHeight) const;
};

inline void Canvas::reflect(TypeBuilder<Canvas>& t)
{
    t.name("Canvas").base<Behaviour>();
    t.field("order", &Canvas::order);
    t.field("scaleWithScreen", &Canvas::scaleWithScreen);
    t.field("referenceResolution", &Canvas::referenceResolution);
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.field("userScale", &Canvas::userScale);
    t.field("highContrast", &Canvas::highContrast);
}

extern template const TypeInfo& TypeRegistry::add<Canvas>();

} // namespace fg
