#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/Value.h"
#include "platform/ui/Widget.h"

#include <string>

namespace fg {

/// How much of an image is drawn when `fill` is below 1.
enum class FillMethod { None, Horizontal, Vertical, Radial };

/// A picture (or a flat colour when `picture` is empty) stretched over its rectangle, tinted by
/// `color`. With a fill method, only the `fill` part of it is drawn, starting from `fillOrigin`:
/// horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial (a full turn) 0 bottom, 1 right,
/// 2 top, 3 left, turning clockwise unless `clockwise` is false.
class Image : public Widget {
public:
    Color color { 1.0f, 1.0f, 1.0f, 1.0f };
    std::string picture; ///< asset name (a picture); empty draws the colour alone
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    bool clockwise = true;
    /// A hit-test target that swallows touches (or passes them to a handler above it).
    bool receivesTouchesSwitch = true;

    /// The drawn part, 0-1; every write is clamped to 0-1 (NaN counts as 0).
    float fill() const { return fill_; }
    void setFill(float fill);

    bool receivesTouches() const override { return receivesTouchesSwitch; }

    static void reflect(TypeBuilder<Image>& t);

private:
    float fill_ = 1.0f;
};

inline void Image::reflect(TypeBuilder<Image>& t)
{
    t.name("Image").base<Widget>();
    t.field("color", &Image::color);
    t.asset("picture", &Image::picture, AssetKind::Picture);
    t.property<float>("fill", &Image::fill, &Image::setFill);
    t.field("fillMethod", &Image::fillMethod, { "none", "horizontal", "vertical", "radial" });
    t.field("fillOrigin", &Image::fillOrigin);
    t.field("clockwise", &Image::clockwise);
    t.field("receivesTouches", &Image::receivesTouchesSwitch);
}

extern template const TypeInfo& TypeRegistry::add<Image>();

} // namespace fg
