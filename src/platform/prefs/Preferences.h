#pragma once

#include <string_view>

namespace fg {

/// The player's persistent settings and records: 32-bit signed integers under arbitrary string keys
/// (any bytes, quotes and non-ASCII text included). A key that was never written, or was erased by
/// `deleteAll`, reads as 0. Implementations never throw and never crash on a failing backing store;
/// they log a warning and keep the value for the rest of the session. Not thread-safe: use a store
/// from one thread.
class Preferences {
public:
    virtual ~Preferences() = default;

    /// The value stored under `key`, or 0 when the key is absent.
    virtual int getInt(std::string_view key) const = 0;
    /// Stores `value` under `key`. A persistent backend has committed the write when this returns.
    virtual void setInt(std::string_view key, int value) = 0;
    /// True when a value is stored under `key` (a stored 0 counts).
    virtual bool hasKey(std::string_view key) const = 0;
    /// Erases every key.
    virtual void deleteAll() = 0;

    /// Opens a batch: until the matching commitBatch, writes are kept (reads see them) and then land in one
    /// transaction. Batches nest; the outermost commit writes.
    virtual void beginBatch() = 0;
    /// Closes the innermost open batch; the outermost one writes every change made since its
    /// `beginBatch` in one transaction, so a crash leaves all of them or none. A commit with no
    /// open batch does nothing.
    virtual void commitBatch() = 0;
};

} // namespace fg
