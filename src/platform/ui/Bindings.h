#pragma once

#include "platform/reflect/Value.h"

#include <string_view>

namespace fg {

class Component;

/// Calls each binding of `bindings` in order: the operation named `op` on the target component,
/// through the registry, with the binding's int (0 when it has none and the operation takes one).
/// A binding whose target is gone or empty is skipped; one naming an operation its target does not
/// have logs a warning naming `owner` and `listName` and is skipped. A binding may destroy
/// anything, `owner` included (a scene change outside a frame frees it at once): the calls stop
/// as soon as `owner` is gone. Returns false when they stopped that way.
bool callBindings(const BindingList& bindings, const Component& owner, std::string_view listName);

} // namespace fg
