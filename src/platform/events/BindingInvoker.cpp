/*
 * Runs bindings in list order, resolving each target and operation by name just before the call.
 */
#include "platform/events/BindingInvoker.h"

#include "platform/core/Log.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace fg {

void BindingInvoker::invoke(const BindingList& bindings)
{
    // Copy first: a handler may change the list it was called from.
    const BindingList calls = bindings;
    for (const Binding& b : calls) {
        // Looked up at its turn, not up front, because an earlier handler may have removed the
        // target.
        Component* target = b.target.get();
        if (!target) {
            Log::warning("binding to " + b.op + ": its target is gone");
            continue;
        }
        const OperationInfo* op = target->type().operation(b.op);
        if (!op) {
            Log::warning("binding: " + target->type().name + " has no operation " + b.op);
            continue;
        }
        // The operation is always given an int, 0 when the binding has none.
        op->call(*target, b.arg.value_or(0));
    }
}

} // namespace fg
