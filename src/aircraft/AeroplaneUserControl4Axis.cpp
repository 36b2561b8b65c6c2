/*
 * Flies the plane from the virtual axes: each physics step shapes them with the stick settings,
 * turns roll and pitch into attitude errors and hands everything to `Move`.
 */
#include "aircraft/AeroplaneUserControl4Axis.h"

#include "aircraft/StickTuning.h"
#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"
#include "platform/scene/SceneObject.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>

namespace fg {

void AeroplaneUserControl4Axis::awake()
{
    m_Aeroplane = object().getComponent<AeroplaneController>();
}

float AeroplaneUserControl4Axis::attitudeError(float axis, float maxAngle, float angle)
{
    // The target is converted to radians before subtracting: stick 0.5 of 80 degrees is 0.698, and
    // at angle 0.2 the result is 0.498.
    return std::clamp(axis * maxAngle * (glm::pi<float>() / 180.0f) - angle, -1.0f, 1.0f);
}

void AeroplaneUserControl4Axis::fixedUpdate()
{
    // Without an input service roll and pitch stay 0, which asks for level flight, while yaw and
    // throttle keep their last values.
    float roll = 0.0f;
    float pitch = 0.0f;
    if (const VirtualInput* input = engine().service<VirtualInput>()) {
        // The player's stick settings, read each step so a change in the pause dialogue counts at once.
        const StickTuning tuning = StickTuning::fromPreferences(engine().prefs());
        roll = tuning.shape(input->getAxis("Mouse X"));
        pitch = tuning.pitch(input->getAxis("Mouse Y"));
        m_Yaw = tuning.shape(input->getAxis("Horizontal"));
        m_Throttle = input->getAxis("Vertical");
    }
    AeroplaneController* plane = m_Aeroplane.get();
    if (!plane) {
        return;
    }
    roll = attitudeError(roll, maxRollAngle, plane->RollAngle());
    pitch = attitudeError(pitch, maxPitchAngle, plane->PitchAngle());
    plane->Move(roll, pitch, m_Yaw, m_Throttle, m_AirBrakes);
}

} // namespace fg
