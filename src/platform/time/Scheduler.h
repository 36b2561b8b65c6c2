#pragma once

#include "platform/scene/ObjectRef.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace fg {

class Component;
struct OperationInfo;

/// Delayed calls of registered operations by name, in scaled game time. A call is never
/// cancelled; it is skipped when its component is gone by then, and `clear` (a scene load) drops
/// every pending one. Due calls run by due time, then by order of scheduling; a call scheduled
/// while due calls run waits for the next frame, so a chain of zero delays advances once a frame.
class Scheduler {
public:
    /// Calls `op` on `target` once, `delay` scaled seconds from `now`. An operation that takes an
    /// int gets 0. False (and a warning) when the type has no such operation.
    bool schedule(Component& target, std::string_view op, double now, double delay);
    /// Calls `op` first after `firstDelay`, then every `period` seconds (period <= 0: every frame).
    bool scheduleRepeating(
        Component& target, std::string_view op, double now, double firstDelay, double period);

    /// Runs the calls due at `now`.
    void runDue(double now);
    void clear();
    /// Due time of the earliest pending call of `op` on `target` (a repeating call: its next
    /// run); none when no such call is pending.
    std::optional<double> nextDue(const Component& target, std::string_view op) const;
    std::size_t pending() const { return heap_.size() + incoming_.size(); }

private:
    struct Call {
        double due;
        std::uint64_t order;
        AnyComponentRef target;
        const OperationInfo* op;
        double period; ///< < 0: once
    };
    static bool later(const Call& a, const Call& b);
    bool push(Component& target, std::string_view op, double due, double period);
    void enqueue(const Call& call);

    std::vector<Call> heap_;
    std::vector<Call> incoming_; ///< scheduled while due calls run
    bool running_ = false;
    std::uint64_t nextOrder_ = 0;
};

} // namespace fg
