#pragma once

#include "platform/reflect/Value.h"

namespace fg {

/// Runs a binding list: each entry calls its operation on its target component by name, with its
/// int when given (0 for an int operation without one). Entries whose target is gone or whose
/// operation does not exist are skipped with a warning; the rest still run.
class BindingInvoker {
public:
    static void invoke(const BindingList& bindings);
};

} // namespace fg
