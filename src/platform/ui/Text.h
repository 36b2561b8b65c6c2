#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/Value.h"
#include "platform/ui/Widget.h"

#include <string>

namespace fg {

/// Where a text sits in its rectangle.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// A line (or lines, split at '\n') of text drawn in its rectangle. Never a touch target.
class Text : public Widget {
public:
    std::string text;
    Color color { 1.0f, 1.0f, 1.0f, 1.0f };
    float size = 24.0f; ///< glyph height in reference pixels
    TextAlignment alignment = TextAlignment::Center;

    static void reflect(TypeBuilder<Text>& t);
};

inline void Text::reflect(TypeBuilder<Text>& t)
{
    t.name("Text").base<Widget>();
    t.field("text", &Text::text);
    t.field("color", &Text::color);
    t.field("size", &Text::size);
    t.field("alignment", &Text::alignment,
        { "topLeft", "top", "topRight", "left", "center", "right", "bottomLeft", "bottom", "bottomRight" });
}

extern template const TypeInfo& TypeRegistry::add<Text>();

} // namespace fg
