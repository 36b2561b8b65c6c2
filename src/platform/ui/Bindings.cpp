/*
 * Runs a list of bindings whose calls may change the list or free its owner, looking up each
 * operation by name just before calling it.
 */
#include "platform/ui/Bindings.h"

#include "platform/core/Log.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

#include <string>

namespace fg {

bool callBindings(const BindingList& bindings, const Component& owner, std::string_view listName)
{
    const AnyComponentRef self(&owner);
    // By index and re-checked each time: a call may change the list or free its owner.
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const Binding& b = bindings[i];
        Component* target = b.target.get();
        if (!target) {
            continue;
        }
        const OperationInfo* op = target->type().operation(b.op);
        if (!op) {
            Log::warning(owner.object().path() + " " + owner.type().name + "." + std::string(listName) + ": "
                + target->type().name + " has no operation \"" + b.op + "\"");
            continue;
        }
        op->call(*target, b.arg.value_or(0));
        // Checked before the loop reads the list again, because a list held inside the owner, as
        // Button's onClick is, goes away with it. Losing the owner in the last binding returns
        // false as well.
        if (!self.get()) {
            return false;
        }
    }
    return true;
}

} // namespace fg
