// The typed keys: defaults, families, edits under the lock, the caches kept
// out of the preferences, and the cache files' names.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "core/store/CacheFiles.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "support/TestHome.h"

namespace qv {
namespace {

TEST(Preferences, TypedReadsFallBackOnMissingOrMistypedValues) {
    test::TestHome home;
    EXPECT_EQ(prefs::get(prefs::notifyChannel), "push");
    EXPECT_EQ(prefs::get(prefs::selectedVIN), std::nullopt);
    EXPECT_FALSE(prefs::get(prefs::hasSeenIntro));
    // Values another version left with another type read as the default.
    Store::shared().set(prefs::notifyChannel.name, 5);
    Store::shared().set(prefs::hasSeenIntro.name, "yes");
    Store::shared().set(prefs::sessionGeneration.name, 4.0);
    Store::shared().set(prefs::notifyMutedVins.name, Json::array({"A", 3, "B"}));
    EXPECT_EQ(prefs::get(prefs::notifyChannel), "push");
    EXPECT_FALSE(prefs::get(prefs::hasSeenIntro));
    EXPECT_EQ(prefs::get(prefs::sessionGeneration), 4);
    EXPECT_EQ(prefs::get(prefs::notifyMutedVins), (prefs::Texts{"A", "B"}));

    // An absent text removes the key; the app's own suite is another file.
    ASSERT_TRUE(prefs::set(prefs::selectedVIN, "VIN1"));
    ASSERT_TRUE(prefs::set(prefs::selectedVIN, std::nullopt));
    EXPECT_FALSE(prefs::has(prefs::selectedVIN));
    ASSERT_TRUE(prefs::set(prefs::appAppearance, "dark"));
    EXPECT_EQ(prefs::get(prefs::appearance), "");
    EXPECT_FALSE(Store::shared().contains("appearance"));
}

TEST(Preferences, FamilyMembersAreKeysOfTheirOwn) {
    test::TestHome home;
    const auto first = prefs::member(prefs::batteryFetchedAt, "VIN1");
    prefs::set(first, 1700000000.0);
    EXPECT_EQ(prefs::get(first), 1700000000.0);
    EXPECT_EQ(prefs::get(prefs::member(prefs::batteryFetchedAt, "VIN2")), 0.0);
    EXPECT_TRUE(Store::shared().contains("batteryFetchedAt.VIN1"));

    prefs::set(prefs::member(prefs::carImageStamp, "VIN1.640"), "b1");
    prefs::set(prefs::member(prefs::carImageStamp, "VIN2.640"), "b1");
    prefs::edit(prefs::Suite::shared, [](prefs::Edit& edit) {
        edit.removeMembers(prefs::carImageStamp, [](std::string_view car) { return car.starts_with("VIN1."); });
    });
    EXPECT_FALSE(prefs::has(prefs::member(prefs::carImageStamp, "VIN1.640")));
    EXPECT_TRUE(prefs::has(prefs::member(prefs::carImageStamp, "VIN2.640")));
}

TEST(Preferences, AnEditRefusesAKeyOfTheOtherSuite) {
    test::TestHome home;
    EXPECT_THROW(prefs::edit(prefs::Suite::shared, [](prefs::Edit& edit) { edit.set(prefs::gentleMotion, true); }),
                 std::logic_error);
    EXPECT_FALSE(prefs::get(prefs::gentleMotion));
}

TEST(Preferences, CachesOfEarlierVersionsLeaveThePreferencesAtStart) {
    test::TestHome home;
    const auto config = home.root() / "config2";
    std::filesystem::create_directories(config);
    Json old = {{"serverURL", "https://cars.example"}, {"selectedVIN", "VIN1"}};
    old["cache.summary"] = std::string(200'000, 'x');
    old["cache.widget.reading.VIN1"] = "{}";
    old["widget.snap.VIN1"] = "{}";
    std::ofstream(config / "group.json") << dumpJson(old);

    Store::configure({config, home.root() / "cache2", std::make_shared<MemorySecretStore>(), std::nullopt});
    EXPECT_EQ(Store::serverURL(), "https://cars.example");
    EXPECT_EQ(prefs::get(prefs::selectedVIN), "VIN1");
    EXPECT_LT(std::filesystem::file_size(config / "group.json"), 1024u);
    for (const auto& key : Store::shared().keys())
        EXPECT_FALSE(key.starts_with("cache.") || key.starts_with("widget.snap.")) << key;
}

TEST(CacheFiles, KeysStayInsideTheFolderAndReadBack) {
    test::TestHome home;
    const char* keys[] = {"summary", "latest.5YJ3E7EB2NF000001", "..", ".", "../../config/group.json", "a/b", "%41",
                          "é"};
    for (const char* key : keys) {
        ASSERT_TRUE(cachefiles::write(key, std::string("bytes of ") + key)) << key;
        EXPECT_EQ(cachefiles::read(key), std::string("bytes of ") + key) << key;
        const auto name = cachefiles::fileName(key);
        EXPECT_EQ(name.find('/'), std::string::npos) << key;
        ASSERT_TRUE(name.ends_with(".kept")) << key;
        EXPECT_EQ(name.find('.'), name.size() - 5) << key << ": the mark is the only dot";
        EXPECT_TRUE(std::filesystem::exists(cachefiles::folder() / name)) << key;
    }
    EXPECT_FALSE(std::filesystem::exists(home.root() / "config" / "group.json"));
    cachefiles::removeWhere([](std::string_view key) { return key.starts_with("latest."); });
    EXPECT_FALSE(cachefiles::read("latest.5YJ3E7EB2NF000001"));
    EXPECT_TRUE(cachefiles::read("summary"));
    cachefiles::removeWhere();
    for (const char* key : keys) EXPECT_FALSE(cachefiles::read(key)) << key;
    EXPECT_FALSE(cachefiles::write("", "x"));
}

TEST(CacheFiles, ANonRegularFileInPlaceReadsAsAMiss) {
    test::TestHome home;
    std::filesystem::create_directories(cachefiles::folder());
    ASSERT_EQ(::mkfifo((cachefiles::folder() / "summary").c_str(), 0600), 0);
    std::filesystem::create_directory(cachefiles::folder() / "latest");
    EXPECT_FALSE(cachefiles::read("summary"));  // must not hang on the pipe
    EXPECT_FALSE(cachefiles::read("latest"));
}

// What the cache finds in its folder besides its own files: a folder in a
// file's place is set aside and the cache works again; a link is not
// followed out of the folder; a file past a few MB is not read; a sign-out
// removes only what the cache wrote.
TEST(CacheFiles, OnlyItsOwnFilesAreReadAndRemoved) {
    test::TestHome home;
    const auto folder = cachefiles::folder();
    std::filesystem::create_directories(folder / cachefiles::fileName("summary") / "inside");
    const auto outside = home.root() / "outside.json";
    std::ofstream(outside) << "secret of another program";
    std::filesystem::create_symlink(outside, folder / cachefiles::fileName("latest"));
    std::ofstream(folder / "notes") << "a file of someone else";
    std::ofstream(folder / cachefiles::fileName("huge")) << std::string((4 << 20) + 1, 'x');

    EXPECT_FALSE(cachefiles::read("summary"));
    ASSERT_TRUE(cachefiles::write("summary", "cars")) << "the folder in its place is set aside";
    EXPECT_EQ(cachefiles::read("summary"), "cars");
    EXPECT_FALSE(cachefiles::read("latest")) << "a link out of the folder is not followed";
    EXPECT_FALSE(cachefiles::read("huge")) << "past a few MB";

    cachefiles::removeWhere();  // what a sign-out does
    EXPECT_FALSE(cachefiles::read("summary"));
    EXPECT_FALSE(std::filesystem::exists(folder / cachefiles::fileName("huge")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / cachefiles::fileName("latest")));
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_TRUE(std::filesystem::exists(folder / "notes"));
    auto aside = folder / cachefiles::fileName("summary");
    aside += ".aside";
    EXPECT_TRUE(std::filesystem::is_directory(aside / "inside")) << "set aside, never removed";
}

TEST(CacheFiles, FilesOfAnEarlierVersionTakeTheCurrentNames) {
    test::TestHome home;
    std::filesystem::create_directories(cachefiles::folder());
    std::ofstream(cachefiles::folder() / "summary") << "cars";
    std::ofstream(cachefiles::folder() / "read.me") << "not a name of ours";
    Store::configure({home.root() / "config", home.root() / "cache", home.secretStore(), std::nullopt});
    EXPECT_EQ(cachefiles::read("summary"), "cars");
    EXPECT_TRUE(std::filesystem::exists(cachefiles::folder() / "read.me"));
}

}  // namespace
}  // namespace qv
