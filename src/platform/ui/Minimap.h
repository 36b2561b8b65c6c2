#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/Value.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/MinimapIcon.h"
#include "platform/ui/Widget.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace fg {

/// A HUD map of the world around `followed`, `range` metres from its middle to its edges,
/// turned so that the followed object's heading points up (or north up when
/// `rotateWithHeading` is off).
///
/// Every frame, after the updates, it works out what it shows: the middle and heading (from
/// where the followed object is drawn, see PoseInterpolation) and each live MinimapIcon's place
/// on the map, in map units (x right, y up, -1..1 across the widget). Icons out of range are
/// dropped, or sit on the edge when they pin. The followed object itself is the player arrow in
/// the middle; icons on it are not repeated. This is the same with or without a window; the
/// windowed game draws it (a top-down picture of the ground, water, runways and rings under the
/// icons, refreshed every `refreshSeconds` or when the middle has moved; see MinimapRenderer).
///
/// Fixed-picture mode (`showFixedPicture`, a zone's business) shows `fixedPicture` instead of the
/// live map, without icons, until it is switched back. With no followed object (or an inactive
/// one, and none found by `followedTag`) the map keeps its last middle and shows no icons.
class Minimap : public Widget {
public:
    /// One icon as the map shows it.
    struct Icon {
        MinimapIconKind kind = MinimapIconKind::Marker;
        glm::vec2 at { 0.0f }; ///< map units: x right, y up, the edges at -1 and 1
        float turn = 0.0f; ///< degrees clockwise on the map (a player arrow's heading)
        Color color { 1.0f };
        float size = 14.0f; ///< reference pixels
        bool pinned = false; ///< out of range, held on the edge
    };

    /// Icons beyond this many are not shown (the list never grows in a running mission).
    static constexpr std::size_t kMaxIcons = 64;

    ObjectRef followed; ///< the middle of the map
    /// While `followed` is empty, gone or inactive: the first active object with this tag (none
    /// when empty), looked up through the tag index.
    std::string followedTag;
    float range = 400.0f; ///< metres from the middle to an edge, > 0
    bool rotateWithHeading = true;
    std::string fixedPicture; ///< picture shown in fixed-picture mode
    bool fixed = false; ///< fixed-picture mode on
    /// Real seconds between redraws of the window's ground picture while its middle stays near
    /// (things switched on or off in the still scene show up within this time), > 0.
    float refreshSeconds = 1.0f;
    Color tint { 1.0f, 1.0f, 1.0f, 0.92f }; ///< multiplies the ground picture
    Color frameColor { 0.05f, 0.07f, 0.1f, 0.85f };

    void setFollowed(SceneObject* object) { followed = object; }
    /// The object in the middle this frame: `followed` when active, else `followedTag`'s.
    SceneObject* currentFollowed() const;
    /// Fixed-picture mode on (`fixedPicture` replaces the live map) and off again.
    void showFixedPicture() { fixed = true; }
    void showLiveMap() { fixed = false; }
    void setFixedOption(int on) { fixed = on != 0; }

    /// What the last frame worked out.
    const glm::vec3& centre() const { return centre_; } ///< world position of the middle
    float heading() const { return heading_; } ///< degrees, 0 north (+z), 90 east (+x)
    bool hasCentre() const { return hasCentre_; }
    const std::vector<Icon>& icons() const { return icons_; }
    int iconCount() const { return static_cast<int>(icons_.size()); }
    /// A world position in map units as the map shows it now.
    glm::vec2 toMap(const glm::vec3& world) const;
    /// Map units back to a world position on the ground plane of the middle.
    glm::vec3 toWorld(const glm::vec2& map) const;

    void lateUpdate() override;

    static void reflect(TypeBuilder<Minimap>& t);

protected:
    void widgetAwake() override { icons_.reserve(kMaxIcons); }

private:
    template <class V> void ignoreWrite(V) { }

    glm::vec3 centre_ { 0.0f };
    float heading_ = 0.0f;
    bool hasCentre_ = false;
    std::vector<Icon> icons_;
};

inline void Minimap::reflect(TypeBuilder<Minimap>& t)
{
    t.name("Minimap").base<Widget>();
    t.field("followed", &Minimap::followed);
    t.field("followedTag", &Minimap::followedTag);
    t.field("range", &Minimap::range);
    t.field("rotateWithHeading", &Minimap::rotateWithHeading);
    t.asset("fixedPicture", &Minimap::fixedPicture, AssetKind::Picture);
    t.field("fixed", &Minimap::fixed);
    t.field("refreshSeconds", &Minimap::refreshSeconds);
    t.field("tint", &Minimap::tint);
    t.field("frameColor", &Minimap::frameColor);
    // Read-only state: writes are refused.
    t.property<float>("heading", &Minimap::heading, &Minimap::ignoreWrite<float>);
    t.info().fields.back().set = [](Component&, const Value&) { return false; };
    t.property<int>("iconCount", &Minimap::iconCount, &Minimap::ignoreWrite<int>);
    t.info().fields.back().set = [](Component&, const Value&) { return false; };
    t.op("showFixedPicture", &Minimap::showFixedPicture);
    t.op("showLiveMap", &Minimap::showLiveMap);
    t.op("setFixed", &Minimap::setFixedOption);
}

extern template const TypeInfo& TypeRegistry::add<Minimap>();

} // namespace fg
