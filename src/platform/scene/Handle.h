#pragma once

#include <cstdint>

namespace fg {

/// Index and generation of a slot in one of the world's slot tables. A handle to a destroyed
/// object or component no longer matches its slot's generation and resolves to nothing.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; ///< 0 never names a live slot

    bool operator==(const Handle&) const = default;
};

} // namespace fg
