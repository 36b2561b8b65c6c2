/*
 * Parses a JSON table into tweens and moves them through Idle, Waiting, Running and Done. play
 * makes idle entries wait; update adds up real time, has begin capture the start value once the
 * delay is over, then blends towards the target and writes the result. Values of each property
 * travel as a vec4. read and write look the target up by path on each call, so no object or
 * component pointer is held between frames. Parsing is lazy: start, play and rewind trigger it,
 * and a new table discards the old tweens with their progress.
 */
#include "platform/anim/TweenPlayer.h"

#include "platform/anim/ChildPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace fg {

namespace {

using nlohmann::json;

// Reads a number (spread over x, y, z) or a list of `minCount` to 4 numbers.
bool readValue(const json& j, std::size_t minCount, bool numberAllowed, glm::vec4& out)
{
    // 1.6 becomes (1.6, 1.6, 1.6, 1); an alpha tween later uses x alone.
    if (j.is_number() && numberAllowed) {
        const float v = j.get<float>();
        out = glm::vec4(v, v, v, 1.0f);
        return std::isfinite(v);
    }
    if (!j.is_array() || j.size() < minCount || j.size() > 4) {
        return false;
    }
    // Components the list leaves out keep these values, so a colour of three numbers gets alpha 1.
    out = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    for (std::size_t i = 0; i < j.size(); ++i) {
        // Finiteness is tested after the conversion to float, so a number too large for a float is
        // refused too.
        if (!j[i].is_number() || !std::isfinite(j[i].get<float>())) {
            return false;
        }
        out[static_cast<int>(i)] = j[i].get<float>();
    }
    return true;
}

// A screen widget places itself by its own `position` field (reference pixels), not by its
// transform; the widget types are found by name so that this layer does not depend on them.
Component* widgetOf(SceneObject& o, const FieldInfo*& position)
{
    // `position` can be set even when the result is null, because the object may have no widget.
    // Callers must test the returned component, not the field.
    const TypeInfo* type = TypeRegistry::global().find("Widget");
    position = type ? type->field("position") : nullptr;
    return position && position->kind == FieldKind::Vec2 ? o.getComponent(*type) : nullptr;
}

} // namespace

void TweenPlayer::setTweens(nlohmann::json tweens)
{
    tweensJson_ = std::move(tweens);
    parsed_ = false;
}

void TweenPlayer::warnOnce(const std::string& key, const std::string& message)
{
    // The set is not emptied when a new table arrives, so a key warns once in the player's
    // lifetime. This keeps a lookup that fails every frame from flooding the log.
    if (warned_.insert(key).second) {
        Log::warning("TweenPlayer " + object().path() + ": " + message);
    }
}

void TweenPlayer::ensureParsed()
{
    if (parsed_) {
        return;
    }
    // Set before the checks, so a broken table is reported once and not again on each play or
    // rewind.
    parsed_ = true;
    list_.clear();
    if (!tweensJson_.is_array()) {
        Log::error("TweenPlayer " + object().path() + ": 'tweens' must be a list");
        return;
    }
    for (std::size_t i = 0; i < tweensJson_.size(); ++i) {
        const json& j = tweensJson_[i];
        const std::string where = "TweenPlayer " + object().path() + ": tweens[" + std::to_string(i) + "]";
        auto fail
            = [&](const std::string& what) { Log::error(where + ": " + what + "; the entry is skipped"); };
        if (!j.is_object() || !j.contains("id") || !j["id"].is_string()) {
            fail("needs an \"id\"");
            continue;
        }
        Tween t;
        t.id = j["id"].get<std::string>();
        const std::string property = j.value("property", std::string());
        std::size_t minCount = 3;
        bool numberAllowed = false;
        if (property == "scale") {
            t.property = Property::Scale;
            numberAllowed = true;
        } else if (property == "position") {
            t.property = Property::Position;
        } else if (property == "rotation") {
            t.property = Property::Rotation;
        } else if (property == "color") {
            t.property = Property::Color;
        } else if (property == "alpha") {
            t.property = Property::Alpha;
            numberAllowed = true;
            // Alpha accepts 0.5 as well as [0.5]; the other properties keep the minimum of three
            // for a list.
            minCount = 1;
        } else {
            fail("'" + t.id + "': \"property\" must be scale, position, rotation, color or alpha");
            continue;
        }
        glm::vec4 v;
        if (!j.contains("to") || !readValue(j["to"], minCount, numberAllowed, v)) {
            fail("'" + t.id + "': \"to\" is missing or is not a " + property + " value");
            continue;
        }
        t.to = v;
        if (j.contains("from")) {
            if (!readValue(j["from"], minCount, numberAllowed, v)) {
                fail("'" + t.id + "': \"from\" is not a " + property + " value");
                continue;
            }
            t.from = v;
        }
        // Fetched as json so that a value of the wrong type reaches the is_number check below and
        // is logged.
        const json duration = j.value("duration", json(1.0));
        const json delay = j.value("delay", json(0.0));
        // The negated comparison also refuses NaN, which a plain "< 0" would let through.
        if (!duration.is_number() || !(duration.get<float>() >= 0.0f) || !delay.is_number()
            || !(delay.get<float>() >= 0.0f)) {
            fail("'" + t.id + "': \"duration\" and \"delay\" must be seconds >= 0");
            continue;
        }
        t.duration = duration.get<float>();
        t.delay = delay.get<float>();
        const std::string ease = j.value("ease", std::string("linear"));
        if (auto e = Easing::byName(ease)) {
            t.ease = *e;
        } else {
            fail("'" + t.id + "': unknown \"ease\" '" + ease + "'");
            continue;
        }
        if (j.contains("target")) {
            if (!j["target"].is_string()) {
                fail("'" + t.id + "': \"target\" must be a child path");
                continue;
            }
            t.target = j["target"].get<std::string>();
        }
        // Reached only when every check passed, so the list holds complete entries, in table
        // order.
        list_.push_back(std::move(t));
    }
}

void TweenPlayer::play(std::string_view id)
{
    ensureParsed();
    bool known = false;
    const double now = engine().time().realTime();
    for (Tween& t : list_) {
        if (t.id != id) {
            continue;
        }
        known = true;
        // Only idle entries start, so a second call neither restarts a running tween nor replays a
        // finished one. Setting the clock here makes the next update count from this request.
        if (t.phase == Phase::Idle) {
            t.phase = Phase::Waiting;
            t.elapsed = 0.0;
            t.clock = now;
        }
    }
    if (!known) {
        warnOnce(std::string(id), "there is no tween '" + std::string(id) + "'");
    }
}

void TweenPlayer::playAutoPlay()
{
    if (!autoPlay.empty()) {
        play(autoPlay);
    }
}

void TweenPlayer::rewind(std::string_view id)
{
    ensureParsed();
    for (Tween& t : list_) {
        if (t.id == id) {
            // The old elapsed time and start value may stay, since play and begin set them afresh.
            t.phase = Phase::Idle;
        }
    }
}

bool TweenPlayer::isPlaying(std::string_view id) const
{
    return std::any_of(list_.begin(), list_.end(), [&](const Tween& t) {
        return t.id == id && (t.phase == Phase::Waiting || t.phase == Phase::Running);
    });
}

bool TweenPlayer::isFinished(std::string_view id) const
{
    bool done = false;
    for (const Tween& t : list_) {
        if (t.id == id) {
            // One entry still under way outweighs finished ones with the same id. Idle entries do
            // not count, so an id that was never played gives false.
            if (t.phase == Phase::Waiting || t.phase == Phase::Running) {
                return false;
            }
            done = done || t.phase == Phase::Done;
        }
    }
    return done;
}

void TweenPlayer::start()
{
    // Parses even when autoPlay is empty, so mistakes in the table are logged at the start.
    ensureParsed();
    playAutoPlay();
}

void TweenPlayer::onEnable()
{
    // Time spent disabled does not count.
    const double now = engine().time().realTime();
    // `elapsed` is left alone: a tween 0.2 s in goes on from 0.2 s, however long the gap was.
    for (Tween& t : list_) {
        t.clock = now;
    }
}

bool TweenPlayer::read(const Tween& t, glm::vec4& out)
{
    SceneObject* o = ChildPath::find(object(), t.target);
    if (!o) {
        warnOnce("target:" + t.target, "there is no child '" + t.target + "' for tween '" + t.id + "'");
        return false;
    }
    const Transform& tr = o->transform();
    switch (t.property) {
    case Property::Scale:
        out = glm::vec4(tr.localScale(), 1.0f);
        return true;
    case Property::Position: {
        const FieldInfo* field = nullptr;
        if (Component* widget = widgetOf(*o, field)) {
            const Value v = field->get(*widget);
            const glm::vec2* p = v.as<glm::vec2>();
            // A widget position has two numbers; z is filler that write drops again.
            out = glm::vec4(p ? *p : glm::vec2(0.0f), 0.0f, 1.0f);
        } else {
            out = glm::vec4(tr.localPosition(), 1.0f);
        }
        return true;
    }
    case Property::Rotation:
        out = glm::vec4(tr.localEulerAngles(), 1.0f);
        return true;
    case Property::Color:
    case Property::Alpha:
        break;
    }
    // A widget's colour (known by name, so that this layer does not depend on the widgets), else
    // the renderer's own material.
    for (const char* typeName : { "Image", "Text" }) {
        const TypeInfo* type = TypeRegistry::global().find(typeName);
        const FieldInfo* field = type ? type->field("color") : nullptr;
        Component* c = field ? o->getComponent(*type) : nullptr;
        if (c) {
            const Value v = field->get(*c);
            if (const glm::vec4* color = v.as<glm::vec4>()) {
                out = *color;
                return true;
            }
        }
    }
    if (auto* renderer = o->getComponent<MeshRenderer>()) {
        out = renderer->instanceMaterial().color;
        return true;
    }
    warnOnce("color:" + t.target, "tween '" + t.id + "' finds no Image, Text or MeshRenderer to colour");
    return false;
}

void TweenPlayer::write(const Tween& t, const glm::vec4& value)
{
    SceneObject* o = ChildPath::find(object(), t.target);
    if (!o) {
        // Silent, because read warns about a missing child when the tween begins.
        return;
    }
    Transform& tr = o->transform();
    switch (t.property) {
    case Property::Scale:
        tr.setLocalScale(glm::vec3(value));
        return;
    case Property::Position: {
        const FieldInfo* field = nullptr;
        if (Component* widget = widgetOf(*o, field)) {
            field->set(*widget, Value(glm::vec2(value)));
        } else {
            tr.setLocalPosition(glm::vec3(value));
        }
        return;
    }
    case Property::Rotation:
        tr.setLocalEulerAngles(glm::vec3(value));
        return;
    case Property::Color:
    case Property::Alpha:
        break;
    }
    // Must search in the same order as read, or an alpha tween would write one component's colour
    // into another.
    for (const char* typeName : { "Image", "Text" }) {
        const TypeInfo* type = TypeRegistry::global().find(typeName);
        const FieldInfo* field = type ? type->field("color") : nullptr;
        if (Component* c = field ? o->getComponent(*type) : nullptr) {
            field->set(*c, Value(value));
            return;
        }
    }
    if (auto* renderer = o->getComponent<MeshRenderer>()) {
        renderer->instanceMaterial().color = value;
    }
}

void TweenPlayer::begin(Tween& t)
{
    glm::vec4 current;
    // Read even when `from` is given: this confirms that there is something to move, and alpha
    // needs the current colour.
    if (!read(t, current)) {
        t.phase = Phase::Done;
        return;
    }
    if (t.property == Property::Alpha) {
        // Only the alpha channel moves; the colour stays what it is.
        t.start = current;
        // `from` holds a lone alpha in x, while in a colour alpha is w.
        t.start.w = t.from ? t.from->x : current.w;
        return;
    }
    t.start = t.from.value_or(current);
}

void TweenPlayer::update()
{
    const double now = engine().time().realTime();
    // Entries are applied in table order, so when two move the same property of one target, the
    // later one wins the frame.
    for (Tween& t : list_) {
        if (t.phase != Phase::Waiting && t.phase != Phase::Running) {
            continue;
        }
        // Never negative, so progress cannot run backwards. The sum includes the delay.
        t.elapsed += std::max(0.0, now - t.clock);
        t.clock = now;
        if (t.phase == Phase::Waiting) {
            // The tolerance keeps rounding in the summed frame times from costing an extra frame.
            if (t.elapsed + 1e-9 < t.delay) {
                continue;
            }
            t.phase = Phase::Running;
            // Called only now, so a tween without `from` starts from the value found after the
            // delay, not the one at play.
            begin(t);
            if (t.phase == Phase::Done) {
                continue;
            }
        }
        // Time past the delay counts at once: with delay 0.5, duration 2 and elapsed 1.5, progress
        // is 0.5.
        const double running = t.elapsed - t.delay;
        // A zero duration avoids the division and jumps to the target in its first running frame.
        const float progress = t.duration > 0.0f ? static_cast<float>(running / t.duration) : 1.0f;
        const bool ends = progress + 1e-6f >= 1.0f;
        // The last step uses weight 1 whatever the curve. Before that, back and elastic curves can
        // leave 0-1, so values may pass the target.
        const float w = ends ? 1.0f : Easing::apply(t.ease, progress);
        glm::vec4 value;
        if (t.property == Property::Alpha) {
            // The colour is read again each frame, so changes made to red, green and blue
            // meanwhile survive; only w is replaced.
            glm::vec4 current;
            if (!read(t, current)) {
                t.phase = Phase::Done;
                continue;
            }
            value = current;
            value.w = t.start.w + (t.to.x - t.start.w) * w;
        } else {
            value = t.start + (t.to - t.start) * w;
        }
        write(t, value);
        if (ends) {
            t.phase = Phase::Done;
        }
    }
}

} // namespace fg
