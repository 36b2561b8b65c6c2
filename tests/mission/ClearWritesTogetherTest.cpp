#include "app/GameTypes.h"
#include "mission/LevelClear_Script.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PreferencesBatch.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/scene/World.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fg {
namespace {

constexpr int kMission = 2; // small-plane mission 2: a clear moves the counter from 2 to 3

struct Progress {
    int counter;
    int record;
    int reward;
    int stars;
    int cash;
    bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Progress& p)
{
    return os << "counter " << p.counter << ", record " << p.record << ", reward " << p.reward << ", stars "
              << p.stars << ", cash " << p.cash;
}

Progress readProgress(const Preferences& prefs)
{
    return { prefs.getInt("Smallplanes_ClearedLevels"), prefs.getInt("SmallPlane2"), prefs.getInt("Reward2"),
        prefs.getInt("2levelStars"), prefs.getInt("Cash") };
}

constexpr Progress kBefore { 2, 0, 0, 0, 0 };
constexpr Progress kAfter { 3, 1, 1, 3, 300 }; // 300 s on the clock: three stars, 100 cash each

// The store of the child: passes everything to the file and kills the process the moment the
// `dieAt`-th write of the clear has returned (0: never).
class DyingStore final : public Preferences {
public:
    DyingStore(std::unique_ptr<Preferences> file, int dieAt)
        : file_(std::move(file))
        , dieAt_(dieAt)
    {
    }
    void startCounting() { counting_ = true; }

    int getInt(std::string_view key) const override { return file_->getInt(key); }
    void setInt(std::string_view key, int value) override
    {
        file_->setInt(key, value);
        if (counting_ && ++writes_ == dieAt_) {
            raise(SIGKILL);
        }
    }
    bool hasKey(std::string_view key) const override { return file_->hasKey(key); }
    void deleteAll() override { file_->deleteAll(); }
    void beginBatch() override { file_->beginBatch(); }
    void commitBatch() override { file_->commitBatch(); }

private:
    std::unique_ptr<Preferences> file_;
    int dieAt_;
    int writes_ = 0;
    bool counting_ = false;
};

// The child: stores the progress before the clear, then clears the goal mission (a reward goal,
// so the reward marker is written too) and dies at the `dieAt`-th write of the clear. Exits 0 when
// the clear made fewer writes than that.
[[noreturn]] void clearAndDie(const std::filesystem::path& path, int dieAt)
{
    // The clear's log lines would flood the test's output.
    if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0) {
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
    }
    registerAllTypes(TypeRegistry::global());
    auto file = SqlitePreferences::open(path).store;
    if (!file) {
        _exit(2);
    }
    auto owned = std::make_unique<DyingStore>(std::move(file), dieAt);
    DyingStore& store = *owned;
    Engine engine;
    engine.setPreferences(std::move(owned));
    {
        PreferencesBatch before(store);
        store.setInt("Smallplanes_ClearedLevels", kBefore.counter);
    }
    engine.scenes().setContentRoot(FG_CONTENT_DIR);
    engine.scenes().mapIndex(kMission, FG_TEST_DATA "/fixtures/goals/GoalMission.json");
    if (engine.scenes().loadIndexNow(kMission)) {
        _exit(4);
    }
    engine.runFrame(1.0f / 60.0f);
    SceneObject* goalObject = engine.world().find("/SmallGoal");
    auto* goal = goalObject ? goalObject->getComponent<LevelClear_Script>() : nullptr;
    SceneObject* plane = engine.world().find("/Plane");
    auto* body = plane ? plane->getComponent<BoxCollider>() : nullptr;
    if (!goal || !body) {
        _exit(5);
    }
    goal->isReward = true;
    store.startCounting();
    goal->onTriggerEnter(*body);
    _exit(0);
}

// Killed after any one write of a clear, the store holds the whole clear (counter, record, reward
// marker, stars and cash) or none of it; a game that lives on holds all of it.
TEST(ClearWritesTogether, AKilledGameKeepsAllOfAClearOrNone)
{
    int kills = 0;
    for (int dieAt = 1; dieAt < 50; ++dieAt) {
        SCOPED_TRACE("killed at write " + std::to_string(dieAt));
        TempFolder folder;
        const std::filesystem::path path = folder / "prefs.db";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            clearAndDie(path, dieAt);
        }
        int status = 0;
        waitpid(child, &status, 0);
        auto store = SqlitePreferences::open(path).store;
        ASSERT_NE(store, nullptr);
        const Progress found = readProgress(*store);
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(found, kAfter);
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        ++kills;
        EXPECT_TRUE(found == kBefore || found == kAfter) << found;
    }
    EXPECT_GE(kills, 5) << "a clear writes at least the counter, record, reward, stars and cash";
}

} // namespace
} // namespace fg
