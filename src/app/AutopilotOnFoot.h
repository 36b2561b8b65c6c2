#pragma once

#include <glm/vec3.hpp>

#include <string>

namespace fg {

class Engine;

/// The autopilot's part before and around the flight: it reads prompts and walks, as a player
/// would, only through the widgets and the walking axes.
///
/// - A tutorial prompt on screen (the panel of a live `Tutorial_Script` or `Tutorial_ScriptNew`,
///   or the first-time walking panel) is dismissed through its own button, once it has frozen
///   the game; until then the controls are left alone.
/// - On foot (a walker tagged "Player" is in the scene) it walks the pilot with the walking axes
///   of its `CharacterInput`, seen from the camera as a thumb on the walking stick would, into
///   the boarding zone (the first live `Entering_Plane`), and presses the start button once the
///   zone shows it.
class AutopilotOnFoot {
public:
    /// Distance from the boarding zone's centre (metres) at which the pilot stops walking.
    static constexpr float kArrivedDistance = 0.8f;
    /// Frames it waits for a prompt on screen to freeze the game before it dismisses it anyway.
    static constexpr int kPromptSettleFrames = 30;

    explicit AutopilotOnFoot(Engine& engine);

    /// One frame. True when it acted for the player this frame (a prompt dismissed, a walk or a
    /// press), so the flight part leaves the controls alone.
    bool step();
    /// Takes the thumb off the walking stick if it was on it.
    void release();

private:
    bool dismissPrompt();
    bool walkToPlane();
    void walk(float right, float forward);

    Engine& engine_;
    bool walking_ = false; ///< it wrote the walking axes last frame
    int promptFrames_ = 0; ///< frames a prompt has been on screen with the game running
    std::string horizontalAxis_; ///< the axes it writes, from the pilot's input
    std::string verticalAxis_;
};

} // namespace fg
