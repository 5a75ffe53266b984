/*
 * Feeds JSON text and folders to a TemplateLibrary and checks the template entities it makes.
 * Sources are added first, then build() creates the templates in a world whose components are
 * already registered, and find() gives their handles. References are resolved by name, so a
 * template may name one that comes later. Bad input has to be logged with its source while the
 * valid entries around it still load.
 */
#include "engine/ecs/TemplateLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "tests/engine/ecs/TestComponents.h"

using engine::Entity;
using engine::LogCapture;
using engine::TemplateLibrary;
using namespace ecstest;

namespace {

class TemplateLibraryTest : public ::testing::Test, public TestWorld {
protected:
    TemplateLibrary library;
};

}  // namespace

TEST_F(TemplateLibraryTest, ComponentsValuesAndReferencesGoByName) {
    // a and b point at each other, c at itself; a comes before what it names.
    const char* text = R"([
      {"name": "a", "components": {
         "Position": {"x": 1.5, "z": -99},
         "Health": {"hp": 12, "shielded": true, "since": 0.25},
         "Link": {"target": "b", "self": null},
         "Look": {"color": [1, 0.5, 0.25, 1], "offset": [2, 3]},
         "Marked": {}}},
      {"name": "b", "components": {"Link": {"target": "a"}, "Frozen": true}},
      {"name": "c", "components": {"Link": {"target": "c", "self": "c"}}}
    ])";
    ASSERT_TRUE(library.addSource("set.json", text));
    library.build(world);
    const Entity a = library.find("a");
    const Entity b = library.find("b");
    const Entity c = library.find("c");
    ASSERT_TRUE(world.isTemplate(a));
    EXPECT_EQ(library.size(), 3u);

    // Exact comparison works because the chosen values, such as 1.5 and 0.25, have exact binary
    // forms.
    EXPECT_EQ(world.get<Position>(a).x, 1.5f);
    EXPECT_EQ(world.get<Position>(a).y, 0);  // missing fields keep the default
    EXPECT_EQ(world.get<Position>(a).z, -99);
    EXPECT_EQ(world.get<Health>(a).hp, 12);
    EXPECT_TRUE(world.get<Health>(a).shielded);
    EXPECT_EQ(world.get<Health>(a).since, 0.25);
    EXPECT_EQ(world.get<Look>(a).color, (engine::Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(world.get<Look>(a).offset, (engine::Vec2{2, 3}));
    EXPECT_TRUE(world.has<Marked>(a));
    // A tag may be written as true, as here, or as an empty object, as for Marked above.
    EXPECT_TRUE(world.has<Frozen>(b));
    EXPECT_EQ(world.get<Link>(a).target, b);
    EXPECT_EQ(world.get<Link>(a).self, Entity::null());
    EXPECT_EQ(world.get<Link>(b).target, a);

    // Both of c's fields name c itself, so both are retargeted to the copy.
    const Entity copy = world.instantiate(c);
    EXPECT_EQ(world.get<Link>(copy).self, copy);
    EXPECT_EQ(world.get<Link>(copy).target, copy);
    const Entity copyOfA = world.instantiate(a);
    EXPECT_EQ(world.get<Link>(copyOfA).target, b);  // references to other templates stay
}

TEST_F(TemplateLibraryTest, BrokenEntriesAreLoggedAndTheRestLoads) {
    struct Case {
        const char* what;
        const char* entry;
        const char* complaint;
    };
    // Each entry follows a valid template named good in the same array. The too large hp,
    // 3000000000, is whole but exceeds 2147483647, the largest value of a 32-bit int, so it gets
    // another message than 3.5 does.
    const Case cases[] = {
        {"no name", R"({"components": {}})", "needs a \"name\""},
        {"components not an object", R"({"name": "x", "components": [1]})", "needs a \"name\""},
        {"second of a name", R"({"name": "good", "components": {}})", "a second template named good"},
        {"unknown component", R"({"name": "x", "components": {"Velocity": {}}})",
         "no component named Velocity"},
        {"unknown field", R"({"name": "x", "components": {"Position": {"w": 1}}})", "no field named w"},
        {"fraction for an int", R"({"name": "x", "components": {"Health": {"hp": 3.5}}})",
         "Health.hp: expected a whole number"},
        {"int too large", R"({"name": "x", "components": {"Health": {"hp": 3000000000}}})",
         "Health.hp: number out of range"},
        {"number for a bool", R"({"name": "x", "components": {"Health": {"shielded": 1}}})",
         "Health.shielded: expected true"},
        {"text for a float", R"({"name": "x", "components": {"Position": {"x": "1"}}})",
         "Position.x: expected a number"},
        {"short float array", R"({"name": "x", "components": {"Look": {"color": [1, 1]}}})",
         "expected an array of 4"},
        {"unknown reference", R"({"name": "x", "components": {"Link": {"target": "nobody"}}})",
         "no template named nobody"},
        {"values for a tag", R"({"name": "x", "components": {"Marked": {"on": true}}})", "Marked is a tag"},
        {"managed component", R"({"name": "x", "components": {"Follower": {}}})",
         "Follower holds scene objects"},
    };
    for (const Case& c : cases) {
        // A new world and library per case keep the cases from clashing, since every text defines
        // good.
        engine::World w;
        registerTestComponents(w);
        TemplateLibrary lib;
        const std::string text =
            std::string("[{\"name\": \"good\", \"components\": {\"Health\": {\"hp\": 4}}}, ") + c.entry + "]";
        LogCapture log;
        lib.addSource("broken.json", text);
        lib.build(w);
        EXPECT_TRUE(log.containsAt(engine::LogLevel::Error, c.complaint)) << c.what;
        EXPECT_TRUE(log.contains("broken.json")) << c.what;
        ASSERT_TRUE(lib.contains("good")) << c.what;
        // hp 4 also settles the duplicate case: the second good has no Health, so this value can
        // come only from the first.
        EXPECT_EQ(w.get<Health>(lib.find("good")).hp, 4) << c.what;
    }
}

TEST_F(TemplateLibraryTest, TextThatIsNotJsonAndUnknownNamesAreLogged) {
    LogCapture log;
    // The text breaks off after a complete name. Nothing of it may be kept, so a is unknown even
    // after build().
    EXPECT_FALSE(library.addSource("torn.json", R"([{"name": "a")"));
    EXPECT_TRUE(log.contains("torn.json is not valid JSON"));
    library.build(world);
    EXPECT_EQ(library.find("a"), Entity::null());
    EXPECT_TRUE(log.contains("no template named a"));
}

TEST_F(TemplateLibraryTest, AFolderIsReadInFileNameOrder) {
    // Named after the running test, so that tests do not share a folder.
    const std::filesystem::path folder = std::filesystem::path(GAME_BINARY_DIR) / "test-data" /
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what an aborted earlier run may have left; a stale file could change the count.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is closed when the statement ends and is complete
    // before addDirectory reads it.
    const auto write = [&](const char* file, const char* text) { std::ofstream(folder / file) << text; };
    // b.json is written first, so the expected order cannot come from the order of writing. These
    // files hold one object instead of an array, which is accepted too.
    write("b.json", R"({"name": "second", "components": {"Link": {"target": "first"}}})");
    write("a.json", R"({"name": "first", "components": {"Health": {"hp": 1}}})");
    write("notes.txt", "not a template");

    EXPECT_EQ(library.addDirectory(folder), 2u);
    library.build(world);
    const Entity first = library.find("first");
    const Entity second = library.find("second");
    // Slots of a fresh world are given out in ascending order, so the lower index shows which
    // template was made first.
    EXPECT_LT(first.index, second.index);
    EXPECT_EQ(world.get<Link>(second).target, first);

    LogCapture log;
    EXPECT_EQ(library.addDirectory(folder / "missing"), 0u);
    EXPECT_TRUE(log.contains("cannot read the folder"));
    std::filesystem::remove_all(folder);
}
