#pragma once

#include "platform/core/StringKeyHash.h"
#include "platform/prefs/Preferences.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace fg {

/// Preferences held in memory only: lost when the object goes away. Used by tests, by
/// `--prefs memory`, as the fallback when no file can be written, and as the read copy of the
/// SQLite store. Reads look keys up by view and allocate nothing.
class MemoryPreferences final : public Preferences {
public:
    using Map = std::unordered_map<std::string, int, StringKeyHash, std::equal_to<>>;

    int getInt(std::string_view key) const override;
    void setInt(std::string_view key, int value) override;
    bool hasKey(std::string_view key) const override;
    void deleteAll() override;
    /// Memory has no transactions: writes are visible at once, so a batch only counts its depth.
    void beginBatch() override { ++batchDepth_; }
    void commitBatch() override { batchDepth_ -= batchDepth_ > 0 ? 1 : 0; }
    /// Batches opened and not yet committed.
    int batchDepth() const { return batchDepth_; }

    /// Every stored key and value, in no particular order.
    const Map& values() const { return values_; }

private:
    Map values_;
    int batchDepth_ = 0;
};

} // namespace fg
