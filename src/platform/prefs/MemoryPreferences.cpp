/*
 * Serves integers from a hash map; setInt builds a std::string only for a new key, so overwriting
 * an existing one needs no key copy.
 */
#include "platform/prefs/MemoryPreferences.h"

namespace fg {

int MemoryPreferences::getInt(std::string_view key) const
{
    const auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void MemoryPreferences::setInt(std::string_view key, int value)
{
    const auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
}

bool MemoryPreferences::hasKey(std::string_view key) const
{
    return values_.find(key) != values_.end();
}

void MemoryPreferences::deleteAll()
{
    // The batch depth is untouched, so an open batch stays open.
    values_.clear();
}

} // namespace fg
