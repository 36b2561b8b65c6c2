#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Text.h"
#include "replay/ReplayFile.h"

#include <memory>
#include <optional>

namespace fg {

/// The ghost of a time trial: the best time-trial flight kept for this mission flies again beside
/// the player, as the see-through plane `ghost` moved along that flight's recorded poses, and
/// `gapText` shows the gap to it in seconds: "+1.4 s" when the player reaches the ghost's path
/// 1.4 s after the ghost did, "-0.6 s" when before.
///
/// Both clocks count physics steps from the scene's start (recordings start there too), so time
/// frozen by a prompt or a pause stops the ghost as well. Outside time trials, with no best run
/// kept, or during a replay, the ghost stays hidden and the text empty. The ghost only moves: give
/// it renderers and no body or collider, so that it never touches the flight.
class ReplayGhost : public Behaviour {
public:
    /// Seconds of the ghost's path searched on either side of its last match for the gap.
    static constexpr double kSearchSeconds = 10.0;

    ObjectRef ghost;
    ComponentRef<Text> gapText;

    void start() override;
    void fixedUpdate() override;
    void update() override;

    /// Flies `run` from now on, whatever the mode (tests, and a caller that picked its own run).
    void useRun(ReplayFile run);
    bool hasRun() const { return run_ != nullptr; }
    /// Seconds since the scene's start on the ghost's clock.
    double seconds() const;
    /// The player's gap to the ghost in seconds (positive: behind); none before both fly.
    std::optional<double> gap() const { return gap_; }

    static void reflect(TypeBuilder<ReplayGhost>& t);

private:
    void place();
    void measureGap();

    std::shared_ptr<const ReplayFile> run_;
    std::uint64_t steps_ = 0;
    std::size_t match_ = 0; ///< the ghost's pose nearest the player last time
    bool matched_ = false;
    std::optional<double> gap_;
};

inline void ReplayGhost::reflect(TypeBuilder<ReplayGhost>& t)
{
    t.name("ReplayGhost").base<Behaviour>();
    t.field("ghost", &ReplayGhost::ghost);
    t.field("gapText", &ReplayGhost::gapText);
}

extern template const TypeInfo& TypeRegistry::add<ReplayGhost>();

} // namespace fg
