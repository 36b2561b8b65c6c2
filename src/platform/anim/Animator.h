#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fg {

/// A small state machine that poses child transforms, driven by bool and trigger parameters.
///
/// `parameters`: `[{"name": "GearUp", "type": "bool", "default": false}, {"name": "open", "type":
/// "trigger"}]`. `states` (the first state is where the animator starts):
///
///     [{"name": "Down",
///       "pose": {"LeftWheel": {"localPosition": [0, -1, 0], "localEulerAngles": [0, 0, 0]}},
///       "transitions": [{"to": "Up", "when": {"GearUp": true}, "blend": 0.5}]},
///      {"name": "Up", "pose": {"LeftWheel": {"localEulerAngles": [90, 0, 0]}},
///       "transitions": [{"to": "Down", "when": {"GearUp": false}}]}]
///
/// A pose maps a child path (see ChildPath; "" is the animator's own object) to any of
/// `localPosition`, `localEulerAngles` (degrees) and `localScale`; what a pose leaves out is not
/// touched. A transition fires when every condition of its `when` holds (a bool equals the value
/// given, a trigger is set: write `true`); it uses up the triggers it tests. One transition at
/// most fires per frame, checked in the order written. Entering a state blends from the current
/// pose to the state's over `blend` seconds of scaled time (default 0.25; 0 snaps); the state's
/// pose is then held every frame.
///
/// While disabled the animator evaluates nothing and its objects keep the pose they have;
/// parameters can still be set and take effect once it is enabled again. A table that does not
/// make sense is logged as an error naming the object and the entry, and the animator then does
/// nothing.
class Animator : public Behaviour {
public:
    static constexpr float kDefaultBlend = 0.25f;

    const nlohmann::json& parameters() const { return parametersJson_; }
    void setParameters(nlohmann::json parameters);
    const nlohmann::json& states() const { return statesJson_; }
    void setStates(nlohmann::json states);

    /// Writing a bool parameter; an unknown name or a trigger is warned about once per name.
    void setBool(std::string_view name, bool value);
    /// A bool's value, or whether a trigger is set; false for an unknown name.
    bool getBool(std::string_view name) const;
    /// Sets a trigger; it stays set until a transition that tests it fires.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    /// The state the animator is in; empty before its first frame or when its table is broken.
    const std::string& currentState() const;
    /// Jumps to a state at once, without a blend (unknown names are warned about).
    void setCurrentState(const std::string& state);
    /// True while a state's pose is still being blended in.
    bool isBlending() const { return current_ >= 0 && blendTime_ < blendLength_; }

    void awake() override;
    void onEnable() override;
    void update() override;

    static void reflect(TypeBuilder<Animator>& t);

private:
    struct Parameter {
        std::string name;
        bool trigger = false;
        bool value = false;
    };
    struct Condition {
        int parameter = -1;
        bool value = true;
    };
    struct Transition {
        int to = -1;
        std::vector<Condition> when;
        float blend = kDefaultBlend;
    };
    struct PoseTarget {
        std::string path;
        ObjectRef object;
        std::optional<glm::vec3> position;
        std::optional<glm::quat> rotation;
        std::optional<glm::vec3> scale;
        // Where the blend into this pose started from.
        glm::vec3 fromPosition { 0.0f };
        glm::quat fromRotation { 1.0f, 0.0f, 0.0f, 0.0f };
        glm::vec3 fromScale { 1.0f };
    };
    struct State {
        std::string name;
        std::vector<PoseTarget> pose;
        std::vector<Transition> transitions;
    };

    /// Parses both tables if they changed; false (after logging) when they do not make sense.
    bool ensureParsed() const;
    bool parse(std::string& error) const;
    int findParameter(std::string_view name) const;
    int findState(std::string_view name) const;
    void warnOnce(const std::string& key, const std::string& message) const;
    void enter(int state, float blend);
    void applyPose(float weight);

    nlohmann::json parametersJson_ = nlohmann::json::array();
    nlohmann::json statesJson_ = nlohmann::json::array();
    // The parsed tables are a cache of the two fields above.
    mutable bool parsed_ = false;
    mutable bool valid_ = false;
    mutable std::vector<Parameter> parameterList_;
    mutable std::vector<State> stateList_;
    mutable std::set<std::string, std::less<>> warned_;
    int current_ = -1;
    float blendTime_ = 0.0f;
    float blendLength_ = 0.0f;
};

inline void Animator::reflect(TypeBuilder<Animator>& t)
{
    t.name("Animator").base<Behaviour>();
    t.property<nlohmann::json>("parameters", &Animator::parameters, &Animator::setParameters);
    t.property<nlohmann::json>("states", &Animator::states, &Animator::setStates);
    t.property<std::string>("currentState", &Animator::currentState, &Animator::setCurrentState);
}

extern template const TypeInfo& TypeRegistry::add<Animator>();

} // namespace fg
