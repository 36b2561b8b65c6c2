/*
 * Tests the on-disk store of navigation meshes, both by itself and through whole game runs. A key
 * computed from the ground and the settings names each file, and a mesh comes from the baked
 * folder, then the cache folder, and is built only if neither has a usable one. The game-level
 * tests run the same small scene several times with different folders or damaged files, then
 * compare build counts, log lines and the deer's recorded track. Tracks are compared for exact
 * equality, so a loaded mesh has to behave just like a built one.
 */
#include "platform/nav/NavMeshCache.h"
#include "app/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace fg::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A meadow with a fence across it and a deer that walks round the fence.
constexpr const char* kMeadow = R"({ "name": "Meadow", "objects": [
  { "name": "Ground", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [30, 1, 30] } ] },
  { "name": "Fence", "position": [0, 1.5, 0], "components": [ { "type": "BoxCollider", "size": [12, 3, 1] } ] },
  { "name": "Deer", "position": [0, 0, -6],
    "components": [ { "type": "NavAgent", "speed": 4, "destination": [1, 0, 6] } ] } ] })";

// A flat square of two triangles, 2 × size on a side: field(10) is 20 m by 20 m.
NavGeometry field(float size)
{
    NavGeometry g;
    g.addTriangle({ -size, 0.0f, -size }, { size, 0.0f, -size }, { size, 0.0f, size });
    g.addTriangle({ -size, 0.0f, -size }, { size, 0.0f, size }, { -size, 0.0f, size });
    return g;
}

// Counts matching lines since the last clearCaptured, so a test clears the log just before the run
// it wants to judge.
int logged(const std::string& text)
{
    const auto lines = Log::captured();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

/// One run of the game on the meadow scene with `cache` as the navigation cache folder: loads it,
/// walks the deer for five seconds and reports where it was on every frame.
struct MeadowRun {
    // An empty path means that folder is not used; with both empty, the run has to build its mesh.
    explicit MeadowRun(
        const TempFolder& scenes, const std::filesystem::path& cache, const std::filesystem::path& baked = {})
    {
        registerAllTypes(TypeRegistry::global());
        addPhysics(engine);
        Navigation& nav = addNavigation(engine);
        // Both folders have to be set before the scene is loaded, because the load itself looks
        // for the mesh and builds it if needed.
        nav.setCacheFolder(cache);
        nav.setBakedFolder(baked);
        const auto file = scenes / "Meadow.json";
        // The same text is written each time, so runs that share a cache folder also arrive at the
        // same key.
        TempFolder::writeFile(file, kMeadow);
        loadError = engine.scenes().loadFileNow(file).has_value();
        // Read before any frame runs, so these tell what the load did, not what an agent's update
        // caused later.
        builds = nav.buildCount();
        ready = nav.ready();
        if (loadError) {
            return;
        }
        SceneObject* deer = engine.world().find("/Deer");
        // 300 frames of 1/60 s are the five seconds. A missing deer leaves the track empty.
        for (int i = 0; deer && i < 300; ++i) {
            engine.runFrame(kFrame);
            const glm::vec3 p = deer->transform().position();
            track.insert(track.end(), { p.x, p.y, p.z });
        }
    }

    // Each run owns a fresh engine, so no mesh held in memory passes from one run to the next and
    // only the folders link them.
    Engine engine;
    bool loadError = true;
    bool ready = false;
    int builds = 0;
    std::vector<float> track;
};

TEST(NavMeshCacheTest, AKeptMeshComesBackAsItWasStored)
{
    TempFolder folder;
    const NavMeshCache cache(folder / "nav");
    const std::uint64_t key = NavMeshCache::keyOf(field(10.0f), NavMeshSettings {});
    // The data includes 0 and 255, so storage that stops at a zero byte or mangles high bytes
    // would be caught.
    const NavMeshCache::Entry entry { { 1, 2, 3, 0, 255, 7 }, 0.3f };
    NavMeshCache::Entry back;
    EXPECT_FALSE(cache.load(key, back)); // nothing kept yet, and nothing to warn about
    // The nav folder does not exist yet, so store has to create it.
    ASSERT_TRUE(cache.store(key, entry));
    EXPECT_EQ(cache.fileFor(key).parent_path(), folder / "nav");
    ASSERT_TRUE(cache.load(key, back));
    EXPECT_EQ(back.data, entry.data);
    EXPECT_EQ(back.cellSize, entry.cellSize);
    // Only the kept file is left: no temporary files beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "nav"), {}), 1);
}

TEST(NavMeshCacheTest, TheKeyFollowsTheGroundAndTheSettings)
{
    const NavMeshSettings settings;
    NavMeshSettings wider = settings;
    wider.agentRadius = 0.6f;
    NavGeometry withBox = field(10.0f);
    // The corners are listed with x changing fastest, then y, then z, giving a box 1 m on a side.
    withBox.addBox({ glm::vec3(0, 0, 0), { 1, 0, 0 }, { 0, 1, 0 }, { 1, 1, 0 }, { 0, 0, 1 }, { 1, 0, 1 },
        { 0, 1, 1 }, { 1, 1, 1 } });
    const std::uint64_t key = NavMeshCache::keyOf(field(10.0f), settings);
    // The two geometries are separate objects with equal contents, so the key must depend on the
    // values and not on where they are in memory.
    EXPECT_EQ(key, NavMeshCache::keyOf(field(10.0f), settings));
    EXPECT_NE(key, NavMeshCache::keyOf(field(10.5f), settings));
    EXPECT_NE(key, NavMeshCache::keyOf(field(10.0f), wider));
    EXPECT_NE(key, NavMeshCache::keyOf(withBox, settings));
    EXPECT_NE(key, 0u);
}

TEST(NavMeshCacheTest, TheFolderFollowsTheXdgCacheRules)
{
    EXPECT_EQ(NavMeshCache::resolve("/c", "/h"), std::filesystem::path("/c/flightgame/navmesh"));
    // A relative cache path is ignored just like an absent one, and the folder under the home
    // directory is used instead.
    EXPECT_EQ(NavMeshCache::resolve("relative", "/h"), std::filesystem::path("/h/.cache/flightgame/navmesh"));
    EXPECT_EQ(NavMeshCache::resolve(nullptr, "/h"), std::filesystem::path("/h/.cache/flightgame/navmesh"));
    EXPECT_TRUE(NavMeshCache::resolve("", nullptr).empty());
}

// A way to spoil a kept file: damage takes the good bytes and returns those to write back.
struct DamageCase {
    const char* name;
    std::function<std::string(std::string)> damage;
};

class NavMeshCacheDamageTest : public ::testing::TestWithParam<DamageCase> { };

// Whatever is wrong with a kept file, the game warns, drops it, builds the mesh again, keeps the
// new one, and its deer walks as it does with no cache at all.
TEST_P(NavMeshCacheDamageTest, ABadFileIsDroppedAndTheMeshBuiltAgain)
{
    TempFolder scenes;
    const std::filesystem::path cache = scenes / "cache";
    // This run has no cache folder and gives the track that the later run must match.
    const MeadowRun reference(scenes, {});
    ASSERT_FALSE(reference.loadError);
    const MeadowRun first(scenes, cache);
    ASSERT_EQ(first.builds, 1);
    std::vector<std::filesystem::path> files(std::filesystem::directory_iterator(cache), {});
    ASSERT_EQ(files.size(), 1u);
    const std::string good = TempFolder::readFile(files[0]);
    TempFolder::writeFile(files[0], GetParam().damage(good));

    Log::clearCaptured();
    const MeadowRun again(scenes, cache);
    // One build shows that the damaged file was refused; a count of 0 would mean that its mesh had
    // been used.
    EXPECT_EQ(again.builds, 1);
    EXPECT_TRUE(again.ready);
    EXPECT_EQ(logged("navigation cache file " + files[0].string()), 1);
    // The rewritten file equals the first byte for byte, so a build and its file format must give
    // the same output every time, with nothing such as a time stamp in it.
    EXPECT_EQ(TempFolder::readFile(files[0]), good);
    EXPECT_EQ(again.track, reference.track);
}

INSTANTIATE_TEST_SUITE_P(Damage, NavMeshCacheDamageTest,
    ::testing::Values(DamageCase { "Empty", [](std::string) { return std::string(); } },
        DamageCase { "CutShort", [](std::string s) { return s.substr(0, s.size() / 2); } },
        DamageCase { "OneByteOfTheMeshChanged",
            [](std::string s) {
                // Flipping one bit always changes the byte and keeps the length, so only a check
                // of the contents can notice it.
                s[s.size() / 2] = static_cast<char>(s[s.size() / 2] ^ 0x10);
                return s;
            } },
        DamageCase { "AnotherFormat",
            [](std::string s) {
                s[0] = 'X';
                return s;
            } },
        DamageCase { "ClaimsAHugeMesh",
            [](std::string s) {
                // These eight bytes hold the mesh's claimed size. All set to 0x7f they read as
                // about 9.2 × 10^18 in either byte order, so the loader must reject the claim
                // before allocating or reading that much.
                for (std::size_t i = 24; i < 32; ++i) {
                    s[i] = '\x7f';
                }
                return s;
            } },
        DamageCase { "TrailingBytes", [](std::string s) { return s + "junk"; } }),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(NavMeshCacheTest, AFileOfAnotherKeyUnderThisKeysNameIsNotTaken)
{
    TempFolder scenes;
    const std::filesystem::path cache = scenes / "cache";
    const MeadowRun first(scenes, cache);
    ASSERT_EQ(first.builds, 1);
    const NavMeshCache disk(cache);
    const std::vector<std::filesystem::path> files(std::filesystem::directory_iterator(cache), {});
    ASSERT_EQ(files.size(), 1u);
    // The stored file is well formed under key 1. After the rename its name says one key and its
    // contents another, so only comparing the key inside the file can expose it.
    NavMeshCache::Entry other { { 9, 9, 9 }, 0.5f };
    ASSERT_TRUE(disk.store(1, other));
    // The rename replaces the good file, leaving the intruder as the only candidate for this
    // scene's key.
    std::filesystem::rename(disk.fileFor(1), files[0]);
    Log::clearCaptured();
    const MeadowRun again(scenes, cache);
    EXPECT_EQ(again.builds, 1);
    EXPECT_EQ(logged("kept under the wrong name"), 1);
    EXPECT_EQ(again.track, first.track);
}

// The same flight with and without a kept mesh: the deer takes the same path to the last bit.
TEST(NavMeshCacheTest, ALaterRunTakesTheKeptMeshAndWalksExactlyAsABuildDoes)
{
    TempFolder scenes;
    const std::filesystem::path cache = scenes / "cache";
    const MeadowRun cold(scenes, cache);
    ASSERT_FALSE(cold.loadError);
    EXPECT_EQ(cold.builds, 1);
    Log::clearCaptured();
    const MeadowRun warm(scenes, cache);
    EXPECT_EQ(warm.builds, 0);
    EXPECT_TRUE(warm.ready);
    // Taking a kept mesh is silent: neither a warning nor a message about a build is expected.
    EXPECT_EQ(logged("navigation"), 0);
    // 300 frames with three floats each make 900. This also rules out two empty tracks passing as
    // equal.
    ASSERT_EQ(warm.track.size(), 900u);
    EXPECT_EQ(warm.track, cold.track);
    // The last float is the final z. The deer starts at z = -6 and heads for z = 6, so a value
    // above 5 lies well beyond the fence.
    EXPECT_GT(warm.track.back(), 5.0f); // it did walk round the fence to the far side
}

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder)
{
    // With an error code, a folder that does not exist yields an empty list instead of an
    // exception, which suits checks that nothing was written.
    std::error_code ec;
    return { std::filesystem::directory_iterator(folder, ec), {} };
}

// The mesh the build baked is taken on a machine's first run: nothing is built or written, and
// the deer walks as with a mesh built there.
TEST(NavMeshCacheTest, ABakedMeshIsTakenBeforeTheCacheAndWalksExactlyAsABuildDoes)
{
    TempFolder scenes;
    // Baking is an ordinary run whose cache folder is later handed over as the baked folder.
    const MeadowRun bake(scenes, scenes / "baked");
    ASSERT_EQ(bake.builds, 1);
    const MeadowRun first(scenes, scenes / "cache", scenes / "baked");
    EXPECT_EQ(first.builds, 0);
    EXPECT_TRUE(first.ready);
    EXPECT_TRUE(filesIn(scenes / "cache").empty());
    EXPECT_EQ(first.track, bake.track);
}

// A baked file that is not this ground's (a bake older than the content) is passed over and left
// as it is: the mesh is built and kept in the cache, and the next run takes it from there.
TEST(NavMeshCacheTest, ABakedFileOfAnotherKeyIsIgnoredLeftAloneAndTheMeshBuilt)
{
    TempFolder scenes;
    // This run supplies the expected track and also the file name that the scene's key leads to.
    const MeadowRun built(scenes, scenes / "reference");
    const std::vector<std::filesystem::path> reference = filesIn(scenes / "reference");
    ASSERT_EQ(reference.size(), 1u);
    const NavMeshCache baked(scenes / "baked");
    ASSERT_TRUE(baked.store(1, NavMeshCache::Entry { { 9, 9, 9 }, 0.5f }));
    const std::filesystem::path stale = scenes / "baked" / reference[0].filename();
    std::filesystem::rename(baked.fileFor(1), stale);
    const std::string staleBytes = TempFolder::readFile(stale);
    Log::clearCaptured();
    const MeadowRun first(scenes, scenes / "cache", scenes / "baked");
    EXPECT_EQ(first.builds, 1);
    EXPECT_EQ(logged("kept under the wrong name; not used"), 1);
    EXPECT_EQ(first.track, built.track);
    // Unlike a bad file in the cache, a bad baked file is neither deleted nor overwritten.
    EXPECT_EQ(TempFolder::readFile(stale), staleBytes);
    EXPECT_EQ(filesIn(scenes / "cache").size(), 1u);
    const MeadowRun second(scenes, scenes / "cache", scenes / "baked");
    // The stale baked file is still there and is passed over again; the mesh now comes from the
    // cache.
    EXPECT_EQ(second.builds, 0);
    EXPECT_EQ(second.track, built.track);
}

TEST(NavMeshCacheTest, AReadOnlyFolderIsNeverWrittenNorCleared)
{
    TempFolder folder;
    const NavMeshCache writable(folder.path());
    ASSERT_TRUE(writable.store(7, NavMeshCache::Entry { { 1, 2, 3 }, 0.3f }));
    TempFolder::writeFile(folder / "notes.txt", "not a mesh");
    // Opened on the same folder as the writable store, so there is a real file that a faulty
    // remove or clear could destroy.
    const NavMeshCache readOnly(folder.path(), NavMeshCache::Access::ReadOnly);
    EXPECT_FALSE(readOnly.store(8, NavMeshCache::Entry { { 1 }, 0.3f }));
    readOnly.remove(7);
    EXPECT_EQ(readOnly.clear(), 0);
    NavMeshCache::Entry entry;
    // Loading still works, which proves that remove and clear above left the file of key 7 in
    // place.
    EXPECT_TRUE(readOnly.load(7, entry));
    EXPECT_FALSE(std::filesystem::exists(readOnly.fileFor(8)));
    // The writable one clears its own meshes only.
    EXPECT_EQ(writable.clear(), 1);
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::filesystem::path> { folder / "notes.txt" });
}

TEST(NavMeshCacheTest, AnUnwritableFolderOnlyCostsABuildEveryRun)
{
    TempFolder scenes;
    const std::filesystem::path blocked = scenes / "blocked";
    // A plain file stands where a parent folder is needed, so creating the folder fails whatever
    // rights the user has, even for root.
    TempFolder::writeFile(blocked, "a file where the folder would be");
    Log::clearCaptured();
    const MeadowRun first(scenes, blocked / "nav");
    EXPECT_EQ(first.builds, 1);
    // Failing to keep the mesh must not cost the run its mesh: the one just built stays in use.
    EXPECT_TRUE(first.ready);
    EXPECT_EQ(logged("is not writable"), 1);
    const MeadowRun second(scenes, blocked / "nav");
    EXPECT_EQ(second.builds, 1);
    EXPECT_EQ(second.track, first.track);
}

} // namespace
} // namespace fg::test
