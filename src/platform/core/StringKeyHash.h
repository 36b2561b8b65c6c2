#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace fg {

/// Hash for string-keyed unordered containers that also accepts `std::string_view` (and C strings),
/// so a lookup by view needs no temporary `std::string`. Pair it with `std::equal_to<>`.
struct StringKeyHash {
    using is_transparent = void;

    std::size_t operator()(std::string_view key) const noexcept
    {
        return std::hash<std::string_view> {}(key);
    }
    std::size_t operator()(const std::string& key) const noexcept { return (*this)(std::string_view(key)); }
    std::size_t operator()(const char* key) const noexcept { return (*this)(std::string_view(key)); }
};

} // namespace fg
