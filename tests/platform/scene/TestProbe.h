/*
 * Provides a component whose fields cover the value kinds that scene JSON can set, together with
 * operations that bindings and delayed calls can run by name. Its reflect() ties each JSON key to
 * a member, and the tests then read the members to see what loading did. The counters and the
 * awake flag are left out of reflect(), so they record only what happened at run time.
 */
#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <array>
#include <string>
#include <vector>

namespace fg::test {

/// A behaviour with a field of every kind the scene loader reads, for the loader's tests.
class TestProbe : public Behaviour {
public:
    // The name list given for "mode" in reflect() has to stay in step with this order.
    enum class Mode { Idle, Run, Fly };

    bool flag = false;
    // Defaults other than zero let a test tell an untouched field from a cleared one.
    int count = 7;
    float speed = 1.5f;
    std::string label = "probe";
    glm::vec2 uv { 0.0f };
    glm::vec3 offset { 0.0f };
    Color tint { 1.0f };
    Mode mode = Mode::Idle;
    ObjectRef target;
    ComponentRef<TestProbe> peer;
    std::string clip;
    std::string material;
    std::string picture;
    BindingList onClick;
    nlohmann::json data;
    std::vector<int> numbers;
    std::array<float, 3> weights {};
    std::vector<ObjectRef> waypoints;

    /// What awake found: the scene loader sets every field before any awake runs.
    bool targetSetAtAwake = false;
    int pings = 0;
    int added = 0;

    void awake() override { targetSetAtAwake = static_cast<bool>(target); }
    void ping() { ++pings; }
    void add(int amount) { added += amount; }

    static void reflect(TypeBuilder<TestProbe>& t);
};

inline void TestProbe::reflect(TypeBuilder<TestProbe>& t)
{
    t.name("TestProbe").base<Behaviour>();
    t.field("flag", &TestProbe::flag);
    t.field("count", &TestProbe::count);
    t.field("speed", &TestProbe::speed);
    t.field("label", &TestProbe::label);
    t.field("uv", &TestProbe::uv);
    t.field("offset", &TestProbe::offset);
    t.field("tint", &TestProbe::tint);
    t.field("mode", &TestProbe::mode, { "Idle", "Run", "Fly" });
    t.field("target", &TestProbe::target);
    t.field("peer", &TestProbe::peer);
    // These three are plain strings like label; asset() adds which kind of asset the name refers
    // to.
    t.asset("clip", &TestProbe::clip, AssetKind::Clip);
    t.asset("material", &TestProbe::material, AssetKind::Material);
    t.asset("picture", &TestProbe::picture, AssetKind::Picture);
    t.field("onClick", &TestProbe::onClick);
    t.field("data", &TestProbe::data);
    t.field("numbers", &TestProbe::numbers);
    t.field("weights", &TestProbe::weights);
    t.field("waypoints", &TestProbe::waypoints);
    // Operation names are what a binding's "op" or Engine::schedule() gives; add also takes the
    // binding's "arg".
    t.op("ping", &TestProbe::ping);
    t.op("add", &TestProbe::add);
}

} // namespace fg::test
