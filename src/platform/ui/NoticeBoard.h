#pragma once

#include "platform/core/EngineService.h"
#include "platform/scene/Handle.h"

#include <string>
#include <vector>

namespace fg {

class Engine;

/// Short messages for the player from the engine's own services (saved progress restored or
/// reset, say), shown over whatever scene comes next. A notice posted now appears when the next
/// scene has loaded (the next menu or mission start), as a line of text on a dark band across the
/// top of the screen over every other canvas, for kShowSeconds of real time; then it goes. It
/// takes no touches, so the scene below plays on. Notices posted together show together, one a
/// line, in the order they came.
class NoticeBoard : public EngineService {
public:
    static constexpr float kShowSeconds = 6.0f;
    static constexpr int kCanvasOrder = 30000; ///< above any canvas a scene declares
    static constexpr const char* kObjectName = "Notice"; ///< the root object that shows them

    explicit NoticeBoard(Engine& engine)
        : engine_(engine)
    {
    }

    /// Queues `text` for the next scene start.
    void post(std::string text);
    /// Notices waiting for the next scene start.
    const std::vector<std::string>& pending() const { return pending_; }
    /// The text on screen now, "" when none.
    const std::string& showing() const { return showing_; }

    void sceneLoaded() override;
    void sceneUnloading() override;
    void endFrame() override;

private:
    void hide();

    Engine& engine_;
    std::vector<std::string> pending_;
    std::string showing_;
    Handle shown_; // the object that shows them
    float left_ = 0.0f; // seconds still on screen
};

} // namespace fg
