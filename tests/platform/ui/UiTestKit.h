#pragma once

#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSetup.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace fg::test {

/// A binding target that keeps the calls it got: -1 for `hit`, the argument for `choose`.
class CallLog : public Behaviour {
public:
    std::vector<int> calls;
    std::function<void()> onHit;

    void hit()
    {
        calls.push_back(-1);
        if (onHit) {
            onHit();
        }
    }
    void choose(int option) { calls.push_back(option); }

    static void reflect(TypeBuilder<CallLog>& t)
    {
        t.name("TestCallLog").base<Behaviour>();
        t.op("hit", &CallLog::hit);
        t.op("choose", &CallLog::choose);
    }
};

/// A bare engine with the UI and input services, a 1280 x 720 screen (one reference pixel is
/// one pixel) and helpers that place widgets by their top-left corner and size.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        addUi(engine);
        ui = engine.service<UiSystem>();
        input = engine.service<VirtualInput>();
    }

    Canvas& makeCanvas(const std::string& name, int order = 0)
    {
        auto& c = engine.world().createObject(name).addComponent<Canvas>();
        c.order = order;
        return c;
    }

    /// A widget on a new object under `parent`, pinned at the parent's top-left corner.
    template <class W>
    W& place(SceneObject& parent, const std::string& name, glm::vec2 topLeft, glm::vec2 size)
    {
        SceneObject& o = engine.world().createObject(name, &parent);
        return pin(o.addComponent<W>(), topLeft, size);
    }

    template <class W> static W& pin(W& w, glm::vec2 topLeft, glm::vec2 size)
    {
        w.anchorMin = w.anchorMax = w.pivot = glm::vec2(0.0f);
        w.position = topLeft;
        w.rectSize = size;
        return w;
    }

    void touch(TouchPhase phase, glm::vec2 at, int id = 0) { ui->processTouch({ id, phase, at }); }
    void tap(glm::vec2 at, int id = 0)
    {
        touch(TouchPhase::Down, at, id);
        touch(TouchPhase::Up, at, id);
    }

    Engine engine;
    UiSystem* ui = nullptr;
    VirtualInput* input = nullptr;
};

} // namespace fg::test
