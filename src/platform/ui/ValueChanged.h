#pragma once

#include "platform/reflect/Value.h"

#include <deque>
#include <functional>

namespace fg {

class Component;

/// The value-changed notification of a slider or a scroll bar: C++ listeners, then the owner's
/// bindings. Notifications may nest: a listener that sets the value again starts a new
/// notification with the new value inside the running one, and the running one then goes on with
/// its own value. Listeners added during a notification hear the next one; one removed during a
/// notification is not called again.
class ValueChanged {
public:
    using Listener = std::function<void(float)>;

    /// Returns an id for `unsubscribe` (> 0), or 0 for an empty listener, which is not added.
    int subscribe(Listener listener);
    void unsubscribe(int id);

    /// Tells every listener, then calls `bindings`; stops as soon as `owner` is gone (see callBindings).
    void notify(float value, const Component& owner, const BindingList& bindings, std::string_view listName);

private:
    struct Entry {
        int id = 0;
        Listener fn;
        bool live = true; ///< false once unsubscribed (kept until no notification runs)
    };
    std::deque<Entry> entries_; // a deque keeps entries in place while listeners subscribe
    int nextId_ = 1;
    int depth_ = 0;
    bool removed_ = false;
};

} // namespace fg
