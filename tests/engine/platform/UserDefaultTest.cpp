/*
 * Checks that UserDefault keeps strings and integers under text keys in a file, and that a second
 * store on the same file sees a write at once. Stores are closed and reopened on one path to show
 * that values come from disk. When the file cannot be opened the store still answers: reads give
 * the caller's default and writes return false.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/EngineFixture.h"

using engine::UserDefault;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = engine::FileUtils::getInstance()->getWritablePath() + "ud-" + info->name() + ".sqlite";
        // Removes the file of an earlier run; a missing file is no error here.
        std::filesystem::remove(path);
    }
    std::string path;
};

TEST_F(UserDefaultTest, AbsentKeysGiveTheDefaults) {
    UserDefault store(path);
    ASSERT_TRUE(store.isOpen());
    // With no default given, a missing key reads as "" or 0.
    EXPECT_EQ(store.getStringForKey("nothing"), "");
    EXPECT_EQ(store.getStringForKey("nothing", "fallback"), "fallback");
    EXPECT_EQ(store.getIntegerForKey("nothing"), 0);
    EXPECT_EQ(store.getIntegerForKey("nothing", -7), -7);
}

TEST_F(UserDefaultTest, ValuesSurviveReopeningAndReplaceEachOther) {
    struct Case {
        const char* key;
        std::string text;
    };
    // Values that would break a store building SQL from text: quotes, a statement separator,
    // a NUL byte, UTF-8 and an empty text (which is a stored value, not an absent one).
    const Case texts[] = {
        {"plain", "appstore.player1"},
        {"quote", "it's \"quoted\""},
        {"injection", "x'); DROP TABLE settings; --"},
        {"nul", std::string("a\0b", 3)},
        {"utf8", "\xe9\x87\x91\xe5\xba\xb8"},
        {"empty", ""},
        {"key with ' quote", "value"},
    };
    {
        UserDefault store(path);
        for (const Case& c : texts) EXPECT_TRUE(store.setStringForKey(c.key, c.text));
        // The ends of the int range show that no value is narrowed or wrapped on the way.
        EXPECT_TRUE(store.setIntegerForKey("max", INT_MAX));
        EXPECT_TRUE(store.setIntegerForKey("min", INT_MIN));
        EXPECT_TRUE(store.setIntegerForKey("replaced", 1));
        EXPECT_TRUE(store.setIntegerForKey("replaced", 2));
        // A key has one value whatever its type: the integer replaces the text, and reading it as
        // text below gives "5".
        EXPECT_TRUE(store.setStringForKey("retyped", "text"));
        EXPECT_TRUE(store.setIntegerForKey("retyped", 5));
    }
    // The first store was closed at the end of its block, so these reads come from the file.
    UserDefault reopened(path);
    for (const Case& c : texts) {
        SCOPED_TRACE(c.key);
        // The default "absent" tells a stored empty text from a missing key.
        EXPECT_EQ(reopened.getStringForKey(c.key, "absent"), c.text);
    }
    EXPECT_EQ(reopened.getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(reopened.getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(reopened.getIntegerForKey("replaced"), 2);
    EXPECT_EQ(reopened.getIntegerForKey("retyped"), 5);
    EXPECT_EQ(reopened.getStringForKey("retyped"), "5");
}

TEST_F(UserDefaultTest, EachWriteIsCommittedWhenTheCallReturns) {
    // A second connection sees each write at once: nothing waits in an open transaction that
    // a crash of this process would throw away.
    UserDefault writer(path);
    UserDefault reader(path);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(writer.setIntegerForKey("counter", i));
        EXPECT_EQ(reader.getIntegerForKey("counter"), i);
    }
    // The other direction works too, so neither store keeps a lock that would block the other.
    ASSERT_TRUE(reader.setStringForKey("other", "from reader"));
    EXPECT_EQ(writer.getStringForKey("other"), "from reader");
}

TEST_F(UserDefaultTest, TheStoreFileIsPrivateToTheUser) {
    UserDefault store(path);
    ASSERT_TRUE(store.setStringForKey("k", "v"));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // 077 covers the group and other bits: mode 0600 gives 0, while 0644 would give 044.
    EXPECT_EQ(info.st_mode & 077, 0u);
}

TEST_F(UserDefaultTest, AnUnusableFileGivesDefaultsAndRefusesWrites) {
    testing_support::LogCapture logs;
    // One bad path holds bytes without the header of a SQLite database, the other is a folder.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeFile(path, std::string(4096, 'x')));
    const std::string folder = path + ".d";
    std::filesystem::create_directories(folder);
    for (const std::string& bad : {path, folder}) {
        SCOPED_TRACE(bad);
        UserDefault store(bad);
        EXPECT_FALSE(store.isOpen());
        EXPECT_EQ(store.getStringForKey("k", "d"), "d");
        EXPECT_EQ(store.getIntegerForKey("k", 3), 3);
        EXPECT_FALSE(store.setStringForKey("k", "v"));
        EXPECT_FALSE(store.setIntegerForKey("k", 1));
    }
    // One message for each of the two stores, although each was read twice and written twice.
    EXPECT_EQ(logs.count("UserDefault: cannot open"), 2);
    // The unreadable file is left as it was: it may be recoverable by hand.
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(path), std::string(4096, 'x'));
}

TEST_F(UserDefaultTest, TheSharedStoreLivesInTheWritableFolder) {
    UserDefault::destroyInstance();
    ASSERT_TRUE(UserDefault::getInstance()->setStringForKey("shared", "yes"));
    const std::string sharedPath = UserDefault::getInstance()->getPath();
    EXPECT_EQ(sharedPath.rfind(engine::FileUtils::getInstance()->getWritablePath(), 0), 0u);
    // The new instance has to read the value back from the file; the last call leaves no instance
    // behind for later tests.
    UserDefault::destroyInstance();
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("shared"), "yes");
    UserDefault::destroyInstance();
}

}  // namespace
