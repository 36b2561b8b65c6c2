#pragma once

#include "platform/anim/Easing.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fg {

/// Plays named tweens of its object (or of a child): scale, position, rotation, colour or alpha.
///
/// `tweens`: `[{"id": "ThirdStarScale", "property": "scale", "from": 1, "to": 1.6, "duration": 0.3,
/// "delay": 0, "ease": "easeOutBack", "target": "Icon"}]`. `property` is "scale" (a number or three),
/// "position" (local, three numbers), "rotation" (local Euler degrees), "color" (three or four
/// numbers) or "alpha"; `from` defaults to the value the tween finds when it begins; `duration`
/// (default 1) and `delay` (default 0) are seconds; `ease` is one of Easing's names (default
/// "linear"); `target` is a child path (see ChildPath; default the player's own object). Several
/// entries may share an id: playing it plays them all.
///
/// Colours go to the `color` field of an "Image" or "Text" widget on the target, else to the
/// target's MeshRenderer's own material copy. Positions of a screen widget go to its `position`
/// (reference pixels, x and y of the value); scale and rotation always go to the transform.
///
/// Tweens run in real time, so they play on a frozen game (time scale 0), and only while the
/// player is enabled and active. Asking for a tween that is playing or has finished does nothing
/// new; `rewind` makes one playable again. A broken entry is logged (naming the object and the
/// entry) and skipped; an unknown id is warned about once.
class TweenPlayer : public Behaviour {
public:
    /// Id played when the player starts; empty for none.
    std::string autoPlay;

    const nlohmann::json& tweens() const { return tweensJson_; }
    void setTweens(nlohmann::json tweens);

    /// Starts every entry with this id that has not been played since the last rewind.
    void play(std::string_view id);
    /// Plays `autoPlay`.
    void playAutoPlay();
    /// Makes the entries with this id idle again (where they stand; nothing is reset).
    void rewind(std::string_view id);
    /// True while an entry with this id waits for its delay or runs.
    bool isPlaying(std::string_view id) const;
    /// True when an entry with this id ran to its end (and none of them runs).
    bool isFinished(std::string_view id) const;

    void start() override;
    void onEnable() override;
    void update() override;

    static void reflect(TypeBuilder<TweenPlayer>& t);

private:
    enum class Property { Scale, Position, Rotation, Color, Alpha };
    enum class Phase { Idle, Waiting, Running, Done };
    struct Tween {
        std::string id;
        Property property = Property::Scale;
        std::optional<glm::vec4> from;
        glm::vec4 to { 0.0f };
        float duration = 1.0f;
        float delay = 0.0f;
        Ease ease = Ease::Linear;
        std::string target;
        Phase phase = Phase::Idle;
        double elapsed = 0.0; ///< real seconds since the request
        double clock = 0.0; ///< real time up to which `elapsed` is counted
        glm::vec4 start { 0.0f };
    };

    void ensureParsed();
    void begin(Tween& tween);
    bool read(const Tween& tween, glm::vec4& out);
    void write(const Tween& tween, const glm::vec4& value);
    void warnOnce(const std::string& key, const std::string& message);

    nlohmann::json tweensJson_ = nlohmann::json::array();
    bool parsed_ = false;
    std::vector<Tween> list_;
    std::set<std::string, std::less<>> warned_;
};

inline void TweenPlayer::reflect(TypeBuilder<TweenPlayer>& t)
{
    t.name("TweenPlayer").base<Behaviour>();
    t.property<nlohmann::json>("tweens", &TweenPlayer::tweens, &TweenPlayer::setTweens);
    t.field("autoPlay", &TweenPlayer::autoPlay);
    t.op("playAutoPlay", &TweenPlayer::playAutoPlay);
}

extern template const TypeInfo& TypeRegistry::add<TweenPlayer>();

} // namespace fg
