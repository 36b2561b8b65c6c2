#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace fg::test {

/// Writes "Name:callback" for every callback it gets into a shared journal; hooks let a test
/// run code from inside a callback.
class Recorder : public Behaviour {
public:
    static inline std::vector<std::string>* journal = nullptr;

    std::string label; ///< journal name; the object's name when empty
    int counter = 0;
    ObjectRef other;
    ComponentRef<Recorder> peer;
    std::vector<ObjectRef> list;
    std::function<void(Recorder&)> onAwake, onEnabled, onDisabled, onStart, onUpdate, onFixed;

    void awake() override { note("awake", onAwake); }
    void onEnable() override { note("enable", onEnabled); }
    void onDisable() override { note("disable", onDisabled); }
    void start() override { note("start", onStart); }
    void update() override { note("update", onUpdate); }
    void fixedUpdate() override { note("fixed", onFixed); }
    void lateUpdate() override { note("late", nullptr); }
    void onDestroy() override { note("destroy", nullptr); }
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume", nullptr); }

    void increment()
    {
        ++counter;
        note("increment", nullptr);
    }
    /// Counts and schedules itself again with no delay.
    void chain();
    void add(int amount)
    {
        counter += amount;
        note("add", nullptr);
    }

    static void reflect(TypeBuilder<Recorder>& t);

private:
    void note(const char* what, const std::function<void(Recorder&)>& hook)
    {
        if (journal) {
            journal->push_back((label.empty() ? object().name() : label) + ":" + what);
        }
        if (hook) {
            hook(*this);
        }
    }
};

inline void Recorder::reflect(TypeBuilder<Recorder>& t)
{
    t.name("TestRecorder").base<Behaviour>();
    t.field("label", &Recorder::label);
    t.field("counter", &Recorder::counter);
    t.field("other", &Recorder::other);
    t.field("peer", &Recorder::peer);
    t.field("list", &Recorder::list);
    t.op("increment", &Recorder::increment);
    t.op("add", &Recorder::add);
    t.op("chain", &Recorder::chain);
}

/// A plain component (no enabled switch) to check what non-behaviours get.
class Plain : public Component {
public:
    float weight = 2.5f;
    static void reflect(TypeBuilder<Plain>& t)
    {
        t.name("TestPlain").base<Component>();
        t.field("weight", &Plain::weight);
    }
};

} // namespace fg::test

#include "platform/core/Engine.h"

inline void fg::test::Recorder::chain()
{
    ++counter;
    engine().schedule(*this, "chain", 0.0);
}
