/*
 * Feeds scene JSON through the loader's two steps, parsing into a SceneDocument and then
 * instantiating it in the engine's world, and checks what the world holds afterwards. The
 * fixture's load helpers do both steps for a file or an inline string, and its lookup helpers turn
 * paths into objects and components. The tests follow a scene from plain objects and materials
 * through references, defaults and prefabs to a generated file of 2000 objects. Component types
 * have to be registered before a parse, as scene JSON refers to them by name.
 */
#include "SceneTestTypes.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneDocument.h"
#include "platform/scene/SceneLoader.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fg::test {
namespace {

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerSceneTestTypes();
        Log::setStderr(false);
        // Log checks search the captured text, so lines left by an earlier test in the same
        // process must go first.
        Log::clearCaptured();
    }
    void TearDown() override { Log::setStderr(true); }

    /// Parses and builds a file; fails the test on a load error.
    void load(const std::filesystem::path& file)
    {
        // The result holds either a document or a SceneError. FAIL() returns from this helper
        // only, so the calling test runs on with nothing instantiated; the lookup helpers below
        // still give it valid references then.
        auto result = loader.parseFile(file);
        if (auto* error = std::get_if<SceneError>(&result)) {
            FAIL() << error->describe();
        }
        loader.instantiate(*std::get<std::unique_ptr<SceneDocument>>(result));
    }
    void loadText(const std::string& text)
    {
        auto result = loader.parseText(text, "test.json");
        if (auto* error = std::get_if<SceneError>(&result)) {
            FAIL() << error->describe();
        }
        loader.instantiate(*std::get<std::unique_ptr<SceneDocument>>(result));
    }
    // A missing path fails the test without ending it. Since a reference must lead somewhere, a
    // new root named "missing" stands in, which also raises the world's root and object counts.
    SceneObject& at(const char* path)
    {
        SceneObject* o = world.find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? *o : world.createObject("missing");
    }
    template <class T> T& first(const char* path)
    {
        T* c = at(path).getComponent<T>();
        EXPECT_NE(c, nullptr) << path;
        return c ? *c : at(path).addComponent<T>();
    }
    /// The n-th component of type T on the object.
    template <class T> T& nth(const char* path, std::size_t n)
    {
        // Counts n from zero in the order of components(). The dynamic_cast also accepts classes
        // derived from T. With two matches, n = 1 is the last valid value; n = 2 fails the test
        // and returns a newly added T.
        std::vector<T*> found;
        for (const auto& c : at(path).components()) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found.push_back(t);
            }
        }
        EXPECT_LT(n, found.size()) << path;
        return n < found.size() ? *found[n] : at(path).addComponent<T>();
    }

    // Members are built in declaration order: world and loader both use engine, so engine has to
    // stay first.
    Engine engine;
    World& world = engine.world();
    SceneLoader loader { engine, sceneFixtures() };
};

TEST_F(SceneLoaderTest, BuildsObjectsTransformsAndMaterials)
{
    load(sceneFixtures() / "basic.json");
    ASSERT_EQ(world.roots().size(), 2u);
    EXPECT_EQ(world.roots()[0]->name(), "World");
    EXPECT_EQ(at("/World").layer(), 8);
    EXPECT_EQ(at("/World/Sea").layer(), 4);
    // activeSelf() is the object's own switch, while activeInHierarchy() also depends on the
    // parents, so the check on Sun covers World as well.
    EXPECT_FALSE(at("/World/Sea").activeSelf());
    EXPECT_TRUE(at("/World/Sun").activeInHierarchy());
    EXPECT_EQ(at("/World/Sea").transform().localScale(), glm::vec3(10, 1, 10));
    // Angles are compared within 0.001, whereas the vectors made of whole numbers are compared
    // exactly.
    const glm::vec3 euler = at("/World/Sun").transform().localEulerAngles();
    EXPECT_NEAR(euler.x, 50.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 30.0f, 1e-3f);
    EXPECT_EQ(at("/World/Sun").transform().position(), glm::vec3(0, 100, 0));
    EXPECT_EQ(world.findWithTag("Canvas"), &at("/Ui"));

    Material* grass = world.material("Grass");
    ASSERT_NE(grass, nullptr);
    EXPECT_EQ(grass->color, Color(0.2f, 0.8f, 0.2f, 1.0f));
    EXPECT_EQ(grass->textureOffset, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(grass->textureScale, glm::vec2(4.0f, 4.0f));

    EXPECT_FALSE(first<TestProbe>("/Ui").enabled());
    EXPECT_EQ(first<TestMarker>("/Ui").value, 3);
}

TEST_F(SceneLoaderTest, ResolvesObjectComponentAndBindingReferences)
{
    load(sceneFixtures() / "basic.json");
    TestProbe& probe = first<TestProbe>("/Ui");
    EXPECT_EQ(probe.target.get(), &at("/World/Sun"));
    // A component reference may lead back to the very component that holds it.
    EXPECT_EQ(probe.peer.get(), &probe);
    ASSERT_EQ(probe.waypoints.size(), 3u);
    EXPECT_EQ(probe.waypoints[0].get(), &at("/World/Sun"));
    // A null entry keeps its place in the list, so the entries after it do not move up.
    EXPECT_EQ(probe.waypoints[1].get(), nullptr);
    EXPECT_EQ(probe.waypoints[2].get(), &at("/World/Sea"));
    ASSERT_EQ(probe.onClick.size(), 2u);
    EXPECT_EQ(probe.onClick[0].target.get(), &probe);
    EXPECT_EQ(probe.onClick[0].op, "ping");
    // The argument of a binding is optional: the first has none, and the second compares equal to
    // 2 only if it holds a value.
    EXPECT_FALSE(probe.onClick[0].arg.has_value());
    EXPECT_EQ(probe.onClick[1].arg, 2);
}

TEST_F(SceneLoaderTest, EveryFieldIsSetBeforeAnyAwake)
{
    // First comes before Second in the file, so its target is a forward reference. If First awoke
    // as soon as it was built, the target would still be empty and targetSetAtAwake would stay
    // false.
    loadText(R"({"objects": [
        {"name": "First", "components": [{"type": "TestProbe", "target": "/Second/Leaf"}]},
        {"name": "Second", "active": false, "children": [{"name": "Leaf"}]}]})");
    EXPECT_TRUE(first<TestProbe>("/First").targetSetAtAwake);
    EXPECT_TRUE(first<TestProbe>("/First").isActiveAndEnabled());
    // Leaf has no "active" key of its own; it is inactive through its parent, Second.
    EXPECT_FALSE(at("/Second/Leaf").activeInHierarchy());
}

TEST_F(SceneLoaderTest, ReferencesLeadIntoTheLoadedFileNotToOlderObjects)
{
    // Two roots now share the name "Root", so the path "/Root" fits both. The test therefore tells
    // them apart by position in roots(), where the older one comes first.
    SceneObject& old = world.createObject("Root");
    world.keepAcrossLoads(old);
    loadText(R"({"objects": [{"name": "Root", "components": [{"type": "TestProbe", "target": "/Root"}]}]})");
    ASSERT_EQ(world.roots().size(), 2u);
    TestProbe& probe = *world.roots()[1]->getComponent<TestProbe>();
    EXPECT_EQ(probe.target.get(), world.roots()[1]);
}

TEST_F(SceneLoaderTest, OmittedFieldsKeepTheirDefaults)
{
    loadText(R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "count": 3}]}]})");
    TestProbe& probe = first<TestProbe>("/A");
    // Only count is in the JSON, so 3 replaces the default 7; the other values come from
    // TestProbe's own initialisers.
    EXPECT_EQ(probe.count, 3);
    EXPECT_EQ(probe.speed, 1.5f);
    EXPECT_EQ(probe.label, "probe");
    EXPECT_TRUE(probe.enabled());
}

TEST_F(SceneLoaderTest, MissingPictureWarnsAndKeepsTheName)
{
    // An unknown picture is no load error: loadText() would fail the test on one. The field keeps
    // the name as written and the log gets a warning.
    loadText(
        R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "picture": "no_such_picture"}]}]})");
    EXPECT_EQ(first<TestProbe>("/A").picture, "no_such_picture");
    EXPECT_TRUE(Log::capturedContains("no picture named \"no_such_picture\""));
}

TEST_F(SceneLoaderTest, PrefabsPlaceTheirRootWithOverrides)
{
    load(sceneFixtures() / "prefab_overrides.json");
    // Plain keys replace the prefab's; the rest is the prefab's.
    SceneObject& player = at("/Hangar/Player");
    EXPECT_EQ(player.tag(), "Hero");
    EXPECT_EQ(player.layer(), 9);
    EXPECT_EQ(player.transform().localPosition(), glm::vec3(1, 2, 3));
    // The listed probe overrides the prefab's first probe, field by field.
    TestProbe& probe = nth<TestProbe>("/Hangar/Player", 0);
    EXPECT_EQ(probe.count, 10);
    EXPECT_EQ(probe.label, "plane");
    EXPECT_EQ(probe.target.get(), &at("/Hangar/Player/Wing")); // the prefab's own path, placed
    EXPECT_EQ(probe.material, "Body");
    // The override reaches only the first probe; the second one keeps its own count.
    EXPECT_EQ(nth<TestProbe>("/Hangar/Player", 1).count, 2);
    // A listed type the prefab lacks is added.
    EXPECT_EQ(first<TestMarker>("/Hangar/Player").value, 9);
    // Two probes and the added marker make three.
    ASSERT_EQ(player.components().size(), 3u);
    // A listed child of a prefab child's name merges into it; another name is added.
    EXPECT_EQ(at("/Hangar/Player/Wing").transform().localScale(), glm::vec3(2, 2, 2));
    EXPECT_EQ(first<TestMarker>("/Hangar/Player/Wing").value, 6);
    // One component means the listed marker was merged into the one on Wing, not added beside it.
    EXPECT_EQ(at("/Hangar/Player/Wing").components().size(), 1u);
    EXPECT_EQ(first<TestProbe>("/Hangar/Player/Tail").target.get(), &at("/Hangar/Player/Wing"));
    // The three children are Wing, Tail and Engine.
    ASSERT_EQ(player.transform().childCount(), 3u);
    // The nested prefab, renamed by the object that places it.
    TestProbe& prop = first<TestProbe>("/Hangar/Player/Engine");
    EXPECT_EQ(at("/Hangar/Player/Engine").transform().localPosition(), glm::vec3(0, 0, 2));
    EXPECT_EQ(prop.label, "prop");
    EXPECT_EQ(prop.target.get(), &at("/Hangar/Player/Engine/Hub"));
    // A second copy's references lead into that copy.
    EXPECT_EQ(nth<TestProbe>("/Hangar/Wingman", 0).target.get(), &at("/Hangar/Wingman/Wing"));
    // Player ends up with 10 here and 6 on its Wing, so values given for one copy must not show up
    // in the other.
    EXPECT_EQ(nth<TestProbe>("/Hangar/Wingman", 0).count, 1);
    EXPECT_EQ(first<TestMarker>("/Hangar/Wingman/Wing").value, 5);
    // Materials of the prefabs join the scene's; the one defined alike twice is fine.
    EXPECT_EQ(world.materials().size(), 3u);
    ASSERT_NE(world.material("Blade"), nullptr);
    EXPECT_TRUE(world.material("Blade")->isKeywordEnabled("EMISSION"));
    EXPECT_EQ(world.material("Blade")->emissionColor, Color(1, 0.5f, 0, 1));
    EXPECT_NE(world.material("Floor"), nullptr);
}

TEST_F(SceneLoaderTest, PrefabPathsFallBackToTheContentRoot)
{
    // The scene lies in sub/, while the loader was given sceneFixtures(), the folder above, as its
    // content root.
    load(sceneFixtures() / "sub" / "content_root_prefab.json");
    EXPECT_EQ(first<TestProbe>("/Parked").target.get(), &at("/Parked/Hub"));
}

TEST_F(SceneLoaderTest, RenderersShareOneMaterial)
{
    loadText(R"({"materials": {"Paint": {"color": [1, 0, 0, 1]}}, "objects": []})");
    // Holding a shared_ptr keeps the first material alive, so the comparison after the second load
    // cannot match a new material that happens to reuse the address.
    std::shared_ptr<Material> shared = world.materials().at("Paint");
    loadText(R"({"materials": {"Paint": {"color": [0, 1, 0, 1]}}, "objects": []})");
    EXPECT_EQ(world.materials().at("Paint"), shared);
    // The second load changed the existing material in place: a holder of the old pointer sees red
    // turn to green.
    EXPECT_EQ(shared->color, Color(0, 1, 0, 1));
}

TEST_F(SceneLoaderTest, TwoThousandObjectsLoad)
{
    // Builds 200 roots with 9 children each: 200 * (1 + 9) = 2000 objects. Each child's probe
    // refers back to its own root, which makes 1800 references to resolve.
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < 200; ++i) {
        nlohmann::json children = nlohmann::json::array();
        for (int k = 0; k < 9; ++k) {
            // The extra braces around the component matter: a list made up only of string-keyed
            // pairs becomes a JSON object, and one more level wraps that object in an array.
            children.push_back({ { "name", "C" + std::to_string(k) }, { "position", { k, i, 0 } },
                { "components",
                    { { { "type", "TestProbe" }, { "count", k },
                        { "target", "/R" + std::to_string(i) } } } } });
        }
        objects.push_back({ { "name", "R" + std::to_string(i) }, { "children", children },
            { "components", { { { "type", "TestMarker" }, { "value", i } } } } });
    }
    TempFolder folder;
    const auto file = folder / "two_thousand.json";
    // Writing the text to disk sends it through parseFile() rather than parseText().
    TempFolder::writeFile(file, nlohmann::json { { "name", "Big" }, { "objects", objects } }.dump());
    load(file);
    EXPECT_EQ(world.objectCount(), 2000u);
    EXPECT_EQ(first<TestProbe>("/R199/C8").target.get(), &at("/R199"));
    EXPECT_EQ(first<TestMarker>("/R150").value, 150);
}

} // namespace
} // namespace fg::test
