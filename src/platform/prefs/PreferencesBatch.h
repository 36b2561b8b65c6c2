#pragma once

namespace fg {

class Preferences;

/// Holds a batch of a store open for its lifetime: every write made through the store between the
/// constructor and `commit` (or the destructor) lands in one transaction, so a crash leaves all of
/// them or none. Guards nest like the store's batches.
class PreferencesBatch {
public:
    /// Opens a batch on `prefs`, which must outlive the guard.
    explicit PreferencesBatch(Preferences& prefs);
    /// Commits the batch unless `commit` already did.
    ~PreferencesBatch();
    PreferencesBatch(const PreferencesBatch&) = delete;
    PreferencesBatch& operator=(const PreferencesBatch&) = delete;

    /// Commits the batch now; later calls do nothing.
    void commit();

private:
    Preferences& prefs_;
    bool committed_ = false;
};

} // namespace fg
