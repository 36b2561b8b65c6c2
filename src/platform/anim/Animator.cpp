/*
 * Runs a small state machine that poses child objects, described by two JSON lists. The lists are
 * stored as given and parsed on first need into parameters and states, with names resolved to
 * indices. Callers set bools and triggers between updates; each update takes at most one
 * transition whose conditions all hold, then moves the posed children from where they stood on
 * entry towards the state's targets. Parsing is all or nothing: after an error the animator has no
 * states and does nothing until a list is set again.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/ChildPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace fg {

namespace {

using nlohmann::json;

// Accepts exactly three finite numbers. On failure `out` may already hold the leading components,
// so callers must not use it then.
bool readVec3(const json& j, glm::vec3& out)
{
    if (!j.is_array() || j.size() != 3) {
        return false;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (!j[i].is_number() || !std::isfinite(j[i].get<float>())) {
            return false;
        }
        out[static_cast<int>(i)] = j[i].get<float>();
    }
    return true;
}

// Has static lifetime because `currentState` returns a reference to it.
const std::string kNoState;

} // namespace

// Only stores the list; the next `ensureParsed` reads it. Parsed transitions hold parameter
// indices, so both lists are parsed again, and clearing the current state makes the next update
// start over at the first one. Parameter values set so far return to their defaults.
void Animator::setParameters(nlohmann::json parameters)
{
    parametersJson_ = std::move(parameters);
    parsed_ = false;
    current_ = -1;
}

void Animator::setStates(nlohmann::json states)
{
    statesJson_ = std::move(states);
    parsed_ = false;
    current_ = -1;
}

bool Animator::ensureParsed() const
{
    // Marked as parsed before the outcome is known, so a bad description is logged once and not on
    // every update.
    if (!parsed_) {
        parsed_ = true;
        std::string error;
        valid_ = parse(error);
        if (!valid_) {
            // An error can leave the lists half filled; emptying them keeps partial states from
            // being posed in `onEnable`.
            parameterList_.clear();
            stateList_.clear();
            Log::error("Animator " + object().path() + ": " + error);
        }
    }
    return valid_;
}

// Works in three passes: parameters, then state names, then poses and transitions. The last pass
// can therefore turn each name into an index at once and reject unknown ones. It stops at the
// first error, with its place in the message.
bool Animator::parse(std::string& error) const
{
    parameterList_.clear();
    stateList_.clear();
    if (!parametersJson_.is_array()) {
        error = "'parameters' must be a list";
        return false;
    }
    for (std::size_t i = 0; i < parametersJson_.size(); ++i) {
        const json& p = parametersJson_[i];
        const std::string where = "parameters[" + std::to_string(i) + "]";
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string()
            || p["name"].get<std::string>().empty()) {
            error = where + ": needs a \"name\"";
            return false;
        }
        Parameter param;
        param.name = p["name"].get<std::string>();
        const std::string type = p.value("type", std::string());
        if (type != "bool" && type != "trigger") {
            error = where + " '" + param.name + "': \"type\" must be \"bool\" or \"trigger\"";
            return false;
        }
        param.trigger = type == "trigger";
        if (p.contains("default")) {
            if (!p["default"].is_boolean()) {
                error = where + " '" + param.name + "': \"default\" must be true or false";
                return false;
            }
            param.value = p["default"].get<bool>();
        }
        // The new parameter is not in the list yet, so a match can only be an earlier one.
        if (findParameter(param.name) >= 0) {
            error = where + ": '" + param.name + "' is declared twice";
            return false;
        }
        parameterList_.push_back(std::move(param));
    }

    if (!statesJson_.is_array()) {
        error = "'states' must be a list";
        return false;
    }
    // Names first, so that transitions may lead to states written further down.
    for (std::size_t i = 0; i < statesJson_.size(); ++i) {
        const json& s = statesJson_[i];
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            error = "states[" + std::to_string(i) + "]: needs a \"name\"";
            return false;
        }
        if (findState(s["name"].get<std::string>()) >= 0) {
            error = "states[" + std::to_string(i) + "]: '" + s["name"].get<std::string>()
                + "' is declared twice";
            return false;
        }
        stateList_.push_back(State { s["name"].get<std::string>(), {}, {} });
    }
    for (std::size_t i = 0; i < statesJson_.size(); ++i) {
        const json& s = statesJson_[i];
        // The naming pass added one state per entry in the same order, so index i fits both lists.
        // The list no longer grows here, which keeps this reference valid.
        State& state = stateList_[i];
        const std::string where = "state '" + state.name + "'";
        for (const auto& [key, value] : s.items()) {
            if (key != "name" && key != "pose" && key != "transitions") {
                error = where + ": unknown key \"" + key + "\"";
                return false;
            }
        }
        if (s.contains("pose")) {
            if (!s["pose"].is_object()) {
                error = where + ": \"pose\" must map child paths to transform values";
                return false;
            }
            for (const auto& [path, values] : s["pose"].items()) {
                PoseTarget target;
                target.path = path;
                if (!values.is_object()) {
                    error = where + ", pose '" + path + "': must be an object";
                    return false;
                }
                for (const auto& [key, value] : values.items()) {
                    glm::vec3 v;
                    if (!readVec3(value, v)) {
                        error = where + ", pose '" + path + "': \"" + key + "\" must be three numbers";
                        return false;
                    }
                    // A value not given stays unset, and `applyPose` then leaves that part of the
                    // child's transform alone.
                    if (key == "localPosition") {
                        target.position = v;
                    } else if (key == "localEulerAngles") {
                        target.rotation = Transform::quatFromEuler(v);
                    } else if (key == "localScale") {
                        target.scale = v;
                    } else {
                        error = where + ", pose '" + path + "': unknown key \"" + key + "\"";
                        return false;
                    }
                }
                state.pose.push_back(std::move(target));
            }
        }
        if (!s.contains("transitions")) {
            continue;
        }
        if (!s["transitions"].is_array()) {
            error = where + ": \"transitions\" must be a list";
            return false;
        }
        for (std::size_t k = 0; k < s["transitions"].size(); ++k) {
            const json& tj = s["transitions"][k];
            const std::string at = where + ", transitions[" + std::to_string(k) + "]";
            if (!tj.is_object() || !tj.contains("to") || !tj["to"].is_string()) {
                error = at + ": needs \"to\"";
                return false;
            }
            Transition tr;
            tr.to = findState(tj["to"].get<std::string>());
            if (tr.to < 0) {
                error = at + ": there is no state '" + tj["to"].get<std::string>() + "'";
                return false;
            }
            if (tr.to == static_cast<int>(i)) {
                error = at + ": a state cannot lead to itself";
                return false;
            }
            if (tj.contains("blend")) {
                // Written as a negated >= so that NaN is refused along with negative numbers.
                if (!tj["blend"].is_number() || !(tj["blend"].get<float>() >= 0.0f)) {
                    error = at + ": \"blend\" must be a number of seconds >= 0";
                    return false;
                }
                tr.blend = tj["blend"].get<float>();
            }
            // A missing "when" becomes an empty object and is refused: with no conditions, the
            // `all_of` test in `update` would hold on every frame.
            const json when = tj.value("when", json::object());
            if (!when.is_object() || when.empty()) {
                error = at + ": \"when\" must name at least one parameter";
                return false;
            }
            for (const auto& [name, value] : when.items()) {
                Condition c;
                c.parameter = findParameter(name);
                if (c.parameter < 0) {
                    error = at + ": there is no parameter '" + name + "'";
                    return false;
                }
                if (!value.is_boolean()) {
                    error = at + ": the condition on '" + name + "' must be true or false";
                    return false;
                }
                c.value = value.get<bool>();
                // A state waiting for a trigger to be false would leave at once in the usual case,
                // as triggers rest at false.
                if (parameterList_[static_cast<std::size_t>(c.parameter)].trigger && !c.value) {
                    error = at + ": '" + name + "' is a trigger; its condition can only be true";
                    return false;
                }
                tr.when.push_back(c);
            }
            state.transitions.push_back(std::move(tr));
        }
    }
    return true;
}

int Animator::findParameter(std::string_view name) const
{
    for (std::size_t i = 0; i < parameterList_.size(); ++i) {
        if (parameterList_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Animator::findState(std::string_view name) const
{
    for (std::size_t i = 0; i < stateList_.size(); ++i) {
        if (stateList_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The set remembers keys already reported, so a call repeated every frame logs one line. Prefixes
// such as "path:" and "state:" keep those warnings apart from parameter names.
void Animator::warnOnce(const std::string& key, const std::string& message) const
{
    if (warned_.insert(key).second) {
        Log::warning("Animator " + object().path() + ": " + message);
    }
}

void Animator::setBool(std::string_view name, bool value)
{
    if (!ensureParsed()) {
        return;
    }
    const int i = findParameter(name);
    if (i < 0 || parameterList_[static_cast<std::size_t>(i)].trigger) {
        warnOnce(std::string(name), "there is no bool parameter '" + std::string(name) + "'");
        return;
    }
    parameterList_[static_cast<std::size_t>(i)].value = value;
}

// Reads a trigger's pending value as well. An unknown name gives false without a warning, unlike
// in `setBool`.
bool Animator::getBool(std::string_view name) const
{
    if (!ensureParsed()) {
        return false;
    }
    const int i = findParameter(name);
    return i >= 0 && parameterList_[static_cast<std::size_t>(i)].value;
}

// The trigger stays set across updates until a transition that tests it is taken or `resetTrigger`
// clears it.
void Animator::setTrigger(std::string_view name)
{
    if (!ensureParsed()) {
        return;
    }
    const int i = findParameter(name);
    if (i < 0 || !parameterList_[static_cast<std::size_t>(i)].trigger) {
        warnOnce(std::string(name), "there is no trigger parameter '" + std::string(name) + "'");
        return;
    }
    parameterList_[static_cast<std::size_t>(i)].value = true;
}

void Animator::resetTrigger(std::string_view name)
{
    if (!ensureParsed()) {
        return;
    }
    const int i = findParameter(name);
    if (i >= 0 && parameterList_[static_cast<std::size_t>(i)].trigger) {
        parameterList_[static_cast<std::size_t>(i)].value = false;
    }
}

// The reference points into the state list or to the shared empty string, so copy it if it must
// outlive the next parse.
const std::string& Animator::currentState() const
{
    return current_ >= 0 && static_cast<std::size_t>(current_) < stateList_.size()
        ? stateList_[static_cast<std::size_t>(current_)].name
        : kNoState;
}

void Animator::setCurrentState(const std::string& state)
{
    // "" is what an animator that has not entered a state reads back (a copy of an inactive
    // template carries it over): nothing to enter.
    if (state.empty() || !ensureParsed()) {
        return;
    }
    const int i = findState(state);
    if (i < 0) {
        warnOnce("state:" + state, "there is no state '" + state + "'");
        return;
    }
    // No blend, and the pose is applied right here, so the children stand in place without waiting
    // for an update.
    enter(i, 0.0f);
    applyPose(1.0f);
}

void Animator::awake()
{
    ensureParsed();
}

// Looks up only targets still without an object and stays silent on a miss; `enter` does the
// warning.
void Animator::onEnable()
{
    // A child may have been made or renamed while the animator was off.
    for (State& s : stateList_) {
        for (PoseTarget& p : s.pose) {
            if (!p.object) {
                p.object = ChildPath::find(object(), p.path);
            }
        }
    }
}

// Records where each child stands now as the start of the blend, without moving it. A transition
// that interrupts a blend therefore continues from the half-way pose instead of jumping. A child
// that is not found is skipped and looked up again on the next entry.
void Animator::enter(int state, float blend)
{
    current_ = state;
    blendTime_ = 0.0f;
    blendLength_ = blend;
    for (PoseTarget& p : stateList_[static_cast<std::size_t>(state)].pose) {
        if (!p.object) {
            p.object = ChildPath::find(object(), p.path);
            if (!p.object) {
                warnOnce("path:" + p.path, "there is no child '" + p.path + "' to pose");
                continue;
            }
        }
        const Transform& t = p.object->transform();
        p.fromPosition = t.localPosition();
        p.fromRotation = t.localRotation();
        p.fromScale = t.localScale();
    }
}

// Weight 0 gives the pose recorded on entry and 1 the target. Rotations use slerp, positions and
// scales a straight mix.
void Animator::applyPose(float weight)
{
    for (PoseTarget& p : stateList_[static_cast<std::size_t>(current_)].pose) {
        SceneObject* o = p.object.get();
        if (!o) {
            continue;
        }
        Transform& t = o->transform();
        if (p.position) {
            t.setLocalPosition(glm::mix(p.fromPosition, *p.position, weight));
        }
        if (p.rotation) {
            t.setLocalRotation(glm::slerp(p.fromRotation, *p.rotation, weight));
        }
        if (p.scale) {
            t.setLocalScale(glm::mix(p.fromScale, *p.scale, weight));
        }
    }
}

void Animator::update()
{
    if (!ensureParsed() || stateList_.empty()) {
        return;
    }
    // The first state in the list is the starting one; its transitions are tested in this same
    // update.
    if (current_ < 0) {
        enter(0, 0.0f);
    }
    // List order is priority: the first transition that holds wins, and the new state's own
    // transitions wait for the next update.
    for (const Transition& tr : stateList_[static_cast<std::size_t>(current_)].transitions) {
        const bool holds = std::all_of(tr.when.begin(), tr.when.end(), [&](const Condition& c) {
            return parameterList_[static_cast<std::size_t>(c.parameter)].value == c.value;
        });
        if (!holds) {
            continue;
        }
        // Only triggers tested by the chosen transition are used up; others stay pending for a
        // later state.
        for (const Condition& c : tr.when) {
            Parameter& p = parameterList_[static_cast<std::size_t>(c.parameter)];
            if (p.trigger) {
                p.value = false;
            }
        }
        enter(tr.to, tr.blend);
        break;
    }
    // The frame that enters a state already advances its blend: with a blend of 0.2 s and frames
    // of 0.05 s the weights run 0.25, 0.5, 0.75, 1. The clamp then holds it at 1.
    blendTime_ = std::min(blendLength_, blendTime_ + engine().time().deltaTime());
    // A zero blend length goes straight to full weight, avoiding a division by zero. The pose is
    // written on every update even after the blend ends, so other changes to the posed values are
    // overwritten.
    applyPose(blendLength_ > 0.0f ? blendTime_ / blendLength_ : 1.0f);
}

} // namespace fg
