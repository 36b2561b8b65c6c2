#pragma once

#include "mission/GameControllerScript.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace fg {

/// Puts the player's chosen plane (the plane index stored under "Airplane") at the mission's
/// spawn point as soon as the mission scene starts, through the controller's `instPlayer`.
///
/// This stands in for the boarding sequence, which walks the pilot to the plane first and then
/// places it the same way; a mission scene that has the boarding sequence does not carry this.
/// The plane is placed as its template stands: a template frozen in the scene waits on the runway
/// until the throttle lever's first touch frees it (SetActive_Button).
class PlaceChosenPlane : public Behaviour {
public:
    ComponentRef<GameControllerScript> GameManager; ///< the mission controller; empty: the first active one

    void start() override;

    static void reflect(TypeBuilder<PlaceChosenPlane>& t);
};

inline void PlaceChosenPlane::reflect(TypeBuilder<PlaceChosenPlane>& t)
{
    t.name("PlaceChosenPlane").base<Behaviour>();
    t.field("GameManager", &PlaceChosenPlane::GameManager);
}

} // namespace fg
