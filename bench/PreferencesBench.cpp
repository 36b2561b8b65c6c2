// Preference store costs: a read served from memory (target < 100 ns) and a committed write to
// the SQLite file (target p99 < 2 ms), both on a store of 128 keys.

#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/SqlitePreferences.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr std::size_t kKeyCount = 128; // a power of two, so the key cycle is a mask

// A fresh folder under the system temp folder, removed afterwards.
class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "fg-prefs-bench-XXXXXX").string();
        // mkdtemp fills in the X's within the string's own buffer and creates the folder. On
        // failure path_ stays empty, which tells the destructor that there is nothing to remove.
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
        }
    }
    ~BenchFolder()
    {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ec);
        }
    }
    // A copy would name the same folder, and whichever was destroyed first would delete it under
    // the other.
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::vector<std::string> keysLikeTheGame()
{
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        keys.push_back("mission" + std::to_string(i) + "_best_score");
    }
    return keys;
}

// Returns null when the store cannot be opened, so callers check before use. Every key is written
// once here, so the measured loops work on keys that already exist.
std::unique_ptr<fg::SqlitePreferences> openFilled(
    const BenchFolder& folder, const std::vector<std::string>& keys)
{
    auto store = fg::SqlitePreferences::open(folder.path() / "prefs.db").store;
    if (store) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            store->setInt(keys[i], static_cast<int>(i));
        }
    }
    return store;
}

// Takes the interface, so both stores are measured by the same loop.
void readLoop(benchmark::State& state, const fg::Preferences& store, const std::vector<std::string>& keys)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getInt(keys[i]));
        // Wraps from 127 to 0, since 128 & 127 is 0. The mask would skip keys if the count were
        // not a power of two.
        i = (i + 1) & (kKeyCount - 1);
    }
}

void BM_ReadMemory(benchmark::State& state)
{
    const auto keys = keysLikeTheGame();
    fg::MemoryPreferences store;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        store.setInt(keys[i], static_cast<int>(i));
    }
    readLoop(state, store, keys);
}
BENCHMARK(BM_ReadMemory);

void BM_ReadSqlite(benchmark::State& state)
{
    // Declared before the store, so it is destroyed after it: the database is closed before its
    // folder goes.
    BenchFolder folder;
    const auto keys = keysLikeTheGame();
    auto store = openFilled(folder, keys);
    if (!store) {
        state.SkipWithError("cannot open a store in the temp folder");
        return;
    }
    readLoop(state, *store, keys);
}
BENCHMARK(BM_ReadSqlite);

// Each iteration is timed on its own so the tail can be reported: p50, p99 and max in µs.
void BM_CommittedWriteSqlite(benchmark::State& state)
{
    BenchFolder folder;
    const auto keys = keysLikeTheGame();
    auto store = openFilled(folder, keys);
    if (!store) {
        state.SkipWithError("cannot open a store in the temp folder");
        return;
    }
    std::vector<double> micros;
    // Room for every sample up front, so the vector never reallocates during the run.
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    std::size_t i = 0;
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The rising value makes each write a real change: key 0 goes from 0 to 1, then to 129 a
        // round later.
        store->setInt(keys[i], ++value);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        i = (i + 1) & (kKeyCount - 1);
    }
    // Checked once after the loop. Anything still unsaved means the samples are not all committed
    // writes, so no figures are given.
    if (store->hasUnsavedChanges()) {
        state.SkipWithError("a write failed");
        return;
    }
    std::sort(micros.begin(), micros.end());
    // Needs sorted, non-empty samples. The position is rounded down: with 20000 samples, p99 is at
    // 0.99 * 19999 = 19799.01, so index 19799.
    const auto at = [&](double q) {
        return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}
// The fixed count leaves 200 samples above p99, so that figure does not hang on one or two slow
// writes.
BENCHMARK(BM_CommittedWriteSqlite)->Iterations(20000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
