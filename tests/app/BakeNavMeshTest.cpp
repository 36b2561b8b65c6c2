/*
 * Runs the --bake-navmesh mode on a small content folder written afresh for each test and checks
 * which files it leaves. SetUp() writes the scenes but not the list that names them, so
 * catalogue() has to come before bake(). Meshes and content are kept in separate temporary
 * folders.
 */
#include "app/App.h"
#include "platform/nav/NavMeshCache.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fg {
namespace {

// A catalogue of a menu without agents, a meadow with a deer and (optionally) a broken scene.
class BakeNavMesh : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(content / "scenes");
        // The target folder exists up front so that a test can place older files in it before
        // baking.
        std::filesystem::create_directories(tmp / "baked");
        TempFolder::writeFile(content / "scenes/Menu.json", R"({ "name": "Menu", "objects": [] })");
        TempFolder::writeFile(
            content / "scenes/Meadow.json", TempFolder::readFile(FG_TEST_DATA "/fixtures/nav/Meadow.json"));
        // This is valid JSON, but the object's name is a number, so the failure comes from loading
        // the scene and not from parsing.
        TempFolder::writeFile(
            content / "scenes/Broken.json", R"({ "name": "Broken", "objects": [ { "name": 3 } ] })");
    }
    void catalogue(bool broken)
    {
        // The array stays open in the first piece, so the broken scene can be added before the
        // closing brackets.
        TempFolder::writeFile(content / "scenes/catalogue.json",
            std::string(
                R"({ "scenes": [ { "index": 0, "file": "Menu.json" }, { "index": 1, "file": "Meadow.json" })")
                + (broken ? R"(, { "index": 2, "file": "Broken.json" })" : "") + " ] }");
    }
    int bake()
    {
        return App::run(
            { "--bake-navmesh", (tmp / "baked").string(), "--content", content.path().string() }, out, err);
    }
    std::vector<std::filesystem::path> baked() const
    {
        // With an error code a missing folder gives an empty list instead of an exception.
        std::error_code ec;
        return { std::filesystem::directory_iterator(tmp / "baked", ec), {} };
    }

    TempFolder tmp;
    TempFolder content;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(BakeNavMesh, KeepsTheMeshOfEachSceneWithAgentsAndDropsOlderMeshes)
{
    catalogue(false);
    // The old mesh must go because no scene matches it, while README stays because it is not a
    // mesh file.
    TempFolder::writeFile(tmp / "baked/0123456789abcdef.navmesh", "a mesh of a ground no scene has now");
    TempFolder::writeFile(tmp / "baked/README", "not ours");
    ASSERT_EQ(bake(), 0) << err.str();
    EXPECT_NE(out.str().find("baked the navigation mesh of scene 1 (Meadow.json"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("baked the navigation meshes of 1 scene into"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(tmp / "baked/0123456789abcdef.navmesh"));
    EXPECT_TRUE(std::filesystem::exists(tmp / "baked/README"));
    const auto files = baked();
    // README and the meadow's mesh; the menu has no agents and adds none.
    ASSERT_EQ(files.size(), 2u);
    // Baking again makes the very same file.
    const std::filesystem::path mesh = files[0].extension() == ".navmesh" ? files[0] : files[1];
    const std::string bytes = TempFolder::readFile(mesh);
    ASSERT_EQ(bake(), 0) << err.str();
    EXPECT_EQ(TempFolder::readFile(mesh), bytes);
}

TEST_F(BakeNavMesh, ASceneThatDoesNotLoadFailsTheBakeByItsIndexAndTheOthersAreStillBaked)
{
    catalogue(true);
    // The failed scene alone turns the status to 1.
    EXPECT_EQ(bake(), 1);
    EXPECT_NE(err.str().find("--bake-navmesh: scene 2: "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("Broken.json"), std::string::npos) << err.str();
    // The one file is the meadow's mesh, baked despite the failure.
    EXPECT_EQ(baked().size(), 1u);
}

} // namespace
} // namespace fg
