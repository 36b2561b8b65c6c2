/*
 * Keeps delayed calls in a heap with the earliest in front. The operation name is resolved once,
 * when the call is scheduled, so a wrong name fails there and not when the call is due. While
 * runDue works, new calls and the next runs of repeating ones wait in a side list that is merged
 * at the end, so zero delays cannot keep the pass going.
 */
#include "platform/time/Scheduler.h"

#include "platform/core/Log.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

#include <algorithm>

namespace fg {

bool Scheduler::later(const Call& a, const Call& b)
{
    // The standard heap keeps its greatest element in front, so greater has to mean later here;
    // equal times go by the lower order number.
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}

bool Scheduler::push(Component& target, std::string_view op, double due, double period)
{
    const OperationInfo* info = target.type().operation(op);
    if (!info) {
        Log::warning("delayed call: " + target.type().name + " has no operation " + std::string(op));
        return false;
    }
    enqueue({ due, nextOrder_++, AnyComponentRef(&target), info, period });
    return true;
}

void Scheduler::enqueue(const Call& call)
{
    if (running_) {
        incoming_.push_back(call); // joins the heap after this frame's due calls
        return;
    }
    heap_.push_back(call);
    std::push_heap(heap_.begin(), heap_.end(), later);
}

bool Scheduler::schedule(Component& target, std::string_view op, double now, double delay)
{
    return push(target, op, now + std::max(0.0, delay), -1.0);
}

bool Scheduler::scheduleRepeating(
    Component& target, std::string_view op, double now, double firstDelay, double period)
{
    // Clamped to 0 because a negative period would mark a single call.
    return push(target, op, now + std::max(0.0, firstDelay), std::max(0.0, period));
}

void Scheduler::runDue(double now)
{
    running_ = true;
    while (!heap_.empty() && heap_.front().due <= now) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        Call call = heap_.back();
        heap_.pop_back();
        Component* target = call.target.get();
        if (!target) {
            continue; // its component is gone: skipped, and a repeating call ends with it
        }
        // Queued before the call, so the operation already finds its next run through nextDue, and
        // a clear made inside it drops that run too.
        if (call.period >= 0.0) {
            Call next = call;
            // Counted from the due time, so late frames add no drift: due 1.0 with period 0.5 at
            // now 2.2 runs once, then is due at 1.5 and runs again in the next pass.
            next.due += call.period;
            next.order = nextOrder_++;
            enqueue(next);
        }
        call.op->call(*target, 0);
    }
    running_ = false;
    for (const Call& call : incoming_) {
        heap_.push_back(call);
        std::push_heap(heap_.begin(), heap_.end(), later);
    }
    incoming_.clear();
}

std::optional<double> Scheduler::nextDue(const Component& target, std::string_view op) const
{
    std::optional<double> due;
    for (const auto* calls : { &heap_, &incoming_ }) {
        for (const Call& call : *calls) {
            if (call.target.get() == &target && call.op->name == op && (!due || call.due < *due)) {
                due = call.due;
            }
        }
    }
    return due;
}

void Scheduler::clear()
{
    heap_.clear();
    incoming_.clear();
}

} // namespace fg
