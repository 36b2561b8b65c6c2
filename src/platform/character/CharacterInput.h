#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <glm/vec3.hpp>

#include <string>

namespace fg {

class CharacterController;

/// Walks the CharacterController on its object from the walking axes, relative to the heading of
/// the camera that draws (or of `camera` when set): the on-screen joystick's axes
/// (`horizontalAxis` right, `verticalAxis` forward) plus the desktop's W/A/S/D, arrow keys and
/// left stick (`keyHorizontalAxis`, `keyVerticalAxis`). The two are added and the walk is at most
/// full speed. The controller turns the walker towards the walk. Disabling this component stops
/// the walker at once; an empty axis name reads nothing.
class CharacterInput : public Behaviour {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string keyHorizontalAxis = "Mouse X";
    std::string keyVerticalAxis = "Mouse Y";
    ObjectRef camera; ///< whose heading the walk follows; empty: the camera that draws

    void update() override;
    void onDisable() override;

    /// Reads the axes and sets the walk of `walker` (the controller calls it before it moves, so
    /// a change of input shows in the same frame).
    void drive(CharacterController& walker) const;

    /// The world walk direction for stick values (right, forward) seen from the camera; length
    /// at most 1, horizontal.
    glm::vec3 walkDirection(float right, float forward) const;

    static void reflect(TypeBuilder<CharacterInput>& t);

private:
    float axis(const std::string& name) const;
    CharacterController* controller() const;
};

inline void CharacterInput::reflect(TypeBuilder<CharacterInput>& t)
{
    t.name("CharacterInput").base<Behaviour>();
    t.field("horizontalAxis", &CharacterInput::horizontalAxis);
    t.field("verticalAxis", &CharacterInput::verticalAxis);
    t.field("keyHorizontalAxis", &CharacterInput::keyHorizontalAxis);
    t.field("keyVerticalAxis", &CharacterInput::keyVerticalAxis);
    t.field("camera", &CharacterInput::camera);
}

extern template const TypeInfo& TypeRegistry::add<CharacterInput>();

} // namespace fg
