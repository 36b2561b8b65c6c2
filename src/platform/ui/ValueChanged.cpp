/*
 * Calls the subscribed listeners and then the scene's bindings with a new value, and stays usable
 * when a listener subscribes, unsubscribes, sets off another notification or destroys the owner.
 * depth_ counts the nested runs, and removals wait until the outermost one ends.
 */
#include "platform/ui/ValueChanged.h"

#include "platform/scene/ObjectRef.h"
#include "platform/ui/Bindings.h"

#include <algorithm>

namespace fg {

int ValueChanged::subscribe(Listener listener)
{
    if (!listener) {
        return 0;
    }
    const int id = nextId_++;
    entries_.push_back({ id, std::move(listener) });
    return id;
}

void ValueChanged::unsubscribe(int id)
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->id == id && it->live) {
            if (depth_ > 0) {
                it->live = false; // a running listener may be this one: erase it later
                removed_ = true;
            } else {
                entries_.erase(it);
            }
            return;
        }
    }
}

void ValueChanged::notify(
    float value, const Component& owner, const BindingList& bindings, std::string_view listName)
{
    const AnyComponentRef self(&owner);
    ++depth_;
    // Fixed at the start, so listeners added during the run first hear the next change.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].live) {
            entries_[i].fn(value);
            if (!self.get()) {
                // Leaves without restoring depth_, since the members no longer exist.
                return; // the owner, and this object with it, is gone
            }
        }
    }
    const bool alive = callBindings(bindings, owner, listName);
    if (!alive) {
        return;
    }
    // Erasing in a nested run would shift the entries an outer loop is still indexing.
    if (--depth_ == 0 && removed_) {
        std::erase_if(entries_, [](const Entry& e) { return !e.live; });
        removed_ = false;
    }
}

} // namespace fg
