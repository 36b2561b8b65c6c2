#pragma once

#include "platform/scene/ObjectRef.h"

#include <functional>
#include <vector>

namespace fg {

class Component;

/// Frame routines: a step function that runs once when started and then once per frame, in real
/// time (also at time scale 0), until it returns false. A routine ends with its owner: when the
/// owning component is gone or its object is no longer active, it is dropped without another step.
class RoutineRunner {
public:
    /// A step returns true to run again next frame.
    using Step = std::function<bool()>;

    void start(Component& owner, Step step);
    /// Runs one step of every routine that was running when the pass began.
    void runAll();
    void clear();
    std::size_t running() const { return routines_.size(); }

private:
    struct Routine {
        AnyComponentRef owner;
        Step step;
    };
    static bool ownerAlive(const Routine& r);

    std::vector<Routine> routines_;
};

} // namespace fg
