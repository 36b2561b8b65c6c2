/*
 * Queues messages until a scene has loaded, then joins them into one text on a canvas built in
 * code. post only fills the queue; sceneLoaded empties it and starts a countdown, which endFrame
 * runs down until hide destroys the objects. showing_ doubles as the flag that a notice is up.
 */
#include "platform/ui/NoticeBoard.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace fg {

void NoticeBoard::post(std::string text)
{
    Log::info("notice for the player: " + text);
    pending_.push_back(std::move(text));
}

void NoticeBoard::sceneLoaded()
{
    if (pending_.empty()) {
        return;
    }
    std::string text;
    for (const std::string& line : pending_) {
        text += (text.empty() ? "" : "\n") + line;
    }
    pending_.clear();
    // Takes down a notice still on screen before its handle is overwritten below; after that
    // nothing here could find its objects to destroy them.
    hide();

    World& world = engine_.world();
    SceneObject& root = world.createObject(kObjectName);
    root.addComponent<Canvas>().order = kCanvasOrder;
    SceneObject& band = world.createObject("Band", &root);
    auto& image = band.addComponent<Image>();
    image.color = Color(0.0f, 0.0f, 0.0f, 0.75f);
    image.anchorMin = { 0.0f, 0.0f };
    image.anchorMax = { 1.0f, 0.0f };
    image.pivot = { 0.5f, 0.0f };
    // Two one-line notices are joined by one newline, so lines is 2 and the band is 20 + 34 * 2 =
    // 88 high.
    const auto lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    image.rectSize = { 0.0f, 20.0f + 34.0f * lines };
    image.receivesTouchesSwitch = false; // the scene's own buttons below stay usable
    SceneObject& label = world.createObject("Text", &band);
    auto& words = label.addComponent<Text>();
    words.text = text;
    words.size = 26.0f;
    words.color = Color(1.0f, 0.92f, 0.6f, 1.0f);

    shown_ = root.handle();
    showing_ = std::move(text);
    left_ = kShowSeconds;
}

void NoticeBoard::sceneUnloading()
{
    // The scene's objects go with it; the notice has been seen.
    shown_ = {};
    showing_.clear();
    left_ = 0.0f;
}

void NoticeBoard::endFrame()
{
    if (showing_.empty()) {
        return;
    }
    left_ -= engine_.time().unscaledDeltaTime();
    if (left_ <= 0.0f) {
        hide();
    }
}

void NoticeBoard::hide()
{
    // The object may already have been destroyed elsewhere, so the handle is resolved first and a
    // null result skips the destroy.
    if (SceneObject* shown = engine_.world().resolve(shown_)) {
        engine_.world().destroy(*shown);
    }
    shown_ = {};
    showing_.clear();
    left_ = 0.0f;
}

} // namespace fg
