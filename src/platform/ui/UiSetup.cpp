/*
 * Registers input, then the UI system, then the notice board on an engine; a second call finds
 * both UI services present and adds neither again.
 */
#include "platform/ui/UiSetup.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSetup.h"
#include "platform/ui/NoticeBoard.h"
#include "platform/ui/UiSystem.h"

namespace fg {

void addUi(Engine& engine)
{
    addInput(engine);
    if (!engine.service<UiSystem>()) {
        engine.addService(std::make_unique<UiSystem>(engine));
    }
    if (!engine.service<NoticeBoard>()) {
        engine.addService(std::make_unique<NoticeBoard>(engine));
    }
}

} // namespace fg
