/*
 * Checks that per-account login settings survive a restart and that the password is kept only in
 * protected form. The tests write through the Cookie setters, drop both store singletons to
 * imitate a restart, then read back through the Cookie getters or straight from UserDefault by raw
 * key. Settings are filed under a cache name made of the channel id and the account, so
 * Global::PLATFORM_ID is shared state that has to be put back after a test. The password path also
 * depends on a key file, which some tests delete or spoil.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/Cookie.h"
#include "core/Global.h"
#include "core/LocalCacheDefine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/UserDefault.h"
#include "support/EngineFixture.h"

using engine::UserDefault;

namespace {

/// Each test runs on a fresh install: its own writable folder, store and key.
class CookieTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // Kept so that TearDown can restore it; the test's folder is also built beneath it.
        oldWritable = files->getWritablePath();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name is part of the folder, so two tests of this fixture do not read each
        // other's values.
        folder = oldWritable + "cookie-" + info->name() + "/";
        // TearDown leaves the folder on disk, so a repeated run has to clear what the previous one
        // wrote. A folder that does not exist is no error here.
        std::filesystem::remove_all(folder);
        files->setWritablePath(folder);
        // Must follow the path change: a store opened earlier would still hold what it read from
        // the old folder.
        reopen();
    }
    void TearDown() override {
        // TwoChannelsKeepTheSameAccountApart changes the channel, and the other tests expect names
        // that begin with "appstore.".
        Global::PLATFORM_ID = "appstore";
        // Drops the stores while the test's folder is still the writable one, so no instance that
        // used it lives on into the next test.
        reopen();
        engine::FileUtils::getInstance()->setWritablePath(oldWritable);
    }
    /// As the next run of the game does: both stores read again from disk.
    static void reopen() {
        UserDefault::destroyInstance();
        engine::SecureStore::destroyInstance();
    }
    static std::string stored(const std::string& key) { return UserDefault::getInstance()->getStringForKey(key); }

    std::string oldWritable;
    std::string folder;
};

TEST_F(CookieTest, AFreshInstallRemembersNothing) {
    const std::string cache = Global::createCacheName("player1");
    EXPECT_EQ(Cookie::getLastLoginName(), "");
    EXPECT_EQ(Cookie::getCachedUserName(cache), "");
    EXPECT_EQ(Cookie::getCachedUserPassword(cache), "");
    EXPECT_EQ(Cookie::getTiyanState(cache), 0);
    EXPECT_EQ(Cookie::getMusicState(cache), 0);
    EXPECT_EQ(Cookie::getYinxiaoState(cache), 0);
    // The Cookie getters above give 0 for a setting that was not stored. Reading with a default of
    // -1 tells a missing key from a stored 0, so this shows that nothing was written.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(cache + ".isCachePasswd", -1), -1);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(cache + ".isAutoLogin", -1), -1);
}

TEST_F(CookieTest, EverySettingIsKeptUnderItsKeyForTheNextRun) {
    const std::string cache = Global::createCacheName("player1");
    // An assertion that stops the test, because the literal keys below are spelled with this exact
    // prefix.
    ASSERT_EQ(cache, "appstore.player1");
    Cookie::setLastLoginName(cache);
    Cookie::setCachedUserName(cache, "player1");
    Cookie::setPasswordCached(cache, true);
    Cookie::setAutoLogin(cache, true);
    Cookie::setTiyanState(cache, 1);
    Cookie::setMusicState(cache, 1);
    Cookie::setYinxiaoState(cache, 1);
    // From here on the values must come from disk, not from the instances that the setters filled.
    reopen();

    // The key names are what earlier installs wrote: they must not drift.
    struct Key {
        const char* key;
        int value;
    };
    const Key ints[] = {
        {"appstore.player1.isCachePasswd", 1},  {"appstore.player1.isAutoLogin", 1},
        {"appstore.player1.isTiyanAccount", 1}, {"appstore.player1.playMusic", 1},
        {"appstore.player1.playYinXiao", 1},
    };
    for (const Key& k : ints) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(k.key, -1), k.value);
    }
    EXPECT_EQ(stored("lastLoginUser"), "appstore.player1");
    EXPECT_EQ(stored("appstore.player1.cachedUname"), "player1");
    EXPECT_EQ(Cookie::getLastLoginName(), cache);
    EXPECT_EQ(Cookie::getCachedUserName(cache), "player1");
    EXPECT_EQ(Cookie::getTiyanState(cache), 1);
    EXPECT_EQ(Cookie::getMusicState(cache), 1);
    EXPECT_EQ(Cookie::getYinxiaoState(cache), 1);

    // Switching a setting off stores 0 and keeps the key: with a default of -1, a removed key
    // would read as -1 below.
    Cookie::setPasswordCached(cache, false);
    Cookie::setAutoLogin(cache, false);
    Cookie::setMusicState(cache, 0);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("appstore.player1.isCachePasswd", -1), 0);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("appstore.player1.isAutoLogin", -1), 0);
    EXPECT_EQ(Cookie::getMusicState(cache), 0);
    // Music and yinxiao have separate keys, so turning the first off leaves the second at 1.
    EXPECT_EQ(Cookie::getYinxiaoState(cache), 1);
}

TEST_F(CookieTest, ThePasswordIsStoredOnlyInProtectedForm) {
    const std::string cache = Global::createCacheName("player1");
    const std::string typed = "s3cret pass";
    Cookie::setCachedUserPassword(cache, typed);
    const std::string raw = stored(cache + ".cachedPasswd");
    EXPECT_FALSE(raw.empty());
    EXPECT_NE(raw, typed);
    // Stricter than the inequality above: a stored value such as a prefix followed by the typed
    // text would differ from it and still reveal it.
    EXPECT_EQ(raw.find(typed), std::string::npos);
    EXPECT_EQ(Cookie::getCachedUserPassword(cache), typed);
    // The read above could use the key already in memory; the one after this needs the key and the
    // value to come back from disk.
    reopen();
    EXPECT_EQ(Cookie::getCachedUserPassword(cache), typed);

    // Clearing the password replaces the protected value with an empty one, so the old password
    // cannot be read back.
    Cookie::setCachedUserPassword(cache, "");
    EXPECT_EQ(stored(cache + ".cachedPasswd"), "");
    EXPECT_EQ(Cookie::getCachedUserPassword(cache), "");
}

TEST_F(CookieTest, TwoChannelsKeepTheSameAccountApart) {
    Global::PLATFORM_ID = "appstore";
    const std::string first = Global::createCacheName("player1");
    Global::PLATFORM_ID = "otherchannel";
    const std::string second = Global::createCacheName("player1");
    // If both names were equal, the second password would overwrite the first and the checks below
    // would mean nothing.
    ASSERT_NE(first, second);
    Cookie::setCachedUserPassword(first, "first password");
    Cookie::setCachedUserPassword(second, "second password");
    Cookie::setMusicState(first, 1);
    EXPECT_EQ(Cookie::getCachedUserPassword(first), "first password");
    EXPECT_EQ(Cookie::getCachedUserPassword(second), "second password");
    // Only the first channel's music was switched on, so the second still gives the default.
    EXPECT_EQ(Cookie::getMusicState(second), 0);
}

TEST_F(CookieTest, APasswordThatCannotBeRecoveredReadsAsEmpty) {
    const std::string cache = Global::createCacheName("player1");
    const std::string key = cache + ".cachedPasswd";
    Cookie::setCachedUserPassword(cache, "s3cret");
    std::string tampered = stored(key);
    // Changes one character in the middle and keeps the length. An 'A' becomes 'B' and anything
    // else becomes 'A', so the result differs from the stored value whatever stood there.
    tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'A' ? 'B' : 'A';
    struct Case {
        const char* what;
        std::string value;
    };
    const Case cases[] = {
        {"altered", tampered},
        {"kept as typed by an older install", "s3cret"},
        {"garbage", "%%%not a sealed value%%%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written straight to the store, because Cookie's own setter would protect the value
        // first.
        ASSERT_TRUE(UserDefault::getInstance()->setStringForKey(key, c.value));
        EXPECT_EQ(Cookie::getCachedUserPassword(cache), "");
    }

    // Another device, or a removed key: the key file no longer matches the stored value.
    Cookie::setCachedUserPassword(cache, "s3cret");
    // Makes the store that is asked for the key file's path a new one.
    reopen();
    std::filesystem::remove(engine::SecureStore::getInstance()->getKeyFilePath());
    // Asking for the path created a SecureStore again; it has to go too, or the read below could
    // use a key it still holds in memory.
    reopen();
    EXPECT_EQ(Cookie::getCachedUserPassword(cache), "");
}

TEST_F(CookieTest, APasswordThatCannotBeProtectedIsNotRemembered) {
    testing_support::LogCapture logs;
    const std::string cache = Global::createCacheName("player1");
    // A key file that is not a key (wrong size) makes protection impossible.
    ASSERT_TRUE(
        engine::FileUtils::getInstance()->writeFile(engine::SecureStore::getInstance()->getKeyFilePath(), "short"));
    // The store that gave the path was created before the file was spoiled, so it is dropped to
    // make the next one read the short file.
    reopen();
    Cookie::setCachedUserPassword(cache, "s3cret");
    // The setter must not fall back to storing the typed text: the password is given up and the
    // failure is logged.
    EXPECT_EQ(stored(cache + ".cachedPasswd"), "");
    EXPECT_EQ(Cookie::getCachedUserPassword(cache), "");
    EXPECT_TRUE(logs.contains("Cookie: the password cannot be protected"));
}

}  // namespace
