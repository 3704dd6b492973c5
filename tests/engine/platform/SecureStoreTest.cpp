/*
 * Checks that SecureStore turns text into Base64 that opens again only with the same key, and that
 * values or key files it cannot use give an empty string. The key lives in a file named to the
 * constructor, so a second store on the same path opens what the first one sealed. The shared
 * instance works the same way with a path in the writable folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SecureStore.h"
#include "support/EngineFixture.h"

using engine::SecureStore;

namespace {

class SecureStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = engine::FileUtils::getInstance()->getWritablePath() + "ss-" + info->name() + "/";
        // Leftovers of an earlier run go first, since an old key file would be reused.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    std::string folder;
};

// Checks length and alphabet only, without decoding. An empty text is refused, so even sealing ""
// must give some output.
bool isBase64(const std::string& text) {
    return !text.empty() && text.size() % 4 == 0 &&
           text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=") ==
               std::string::npos;
}

TEST_F(SecureStoreTest, SealedTextsOpenAgainAndHideThePlainText) {
    SecureStore store(folder + "key");
    // The last text needs its length given, as a C string would stop at the NUL.
    const std::string texts[] = {
        "", "secret", "pass word 123", "\xe5\xaf\x86\xe7\xa0\x81", std::string(1000, 'p'), std::string("a\0b", 3)};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string sealed = store.encrypt(text);
        EXPECT_TRUE(isBase64(sealed)) << sealed;
        // Searching for an empty text gives position 0, so this check would fail for "".
        if (!text.empty()) {
            EXPECT_EQ(sealed.find(text), std::string::npos);
        }
        EXPECT_EQ(store.decrypt(sealed), text);
        // A fresh nonce each time: equal passwords do not give equal stored values.
        EXPECT_NE(store.encrypt(text), sealed);
    }
}

TEST_F(SecureStoreTest, TheKeyFileIsPrivateAndReusedByTheNextRun) {
    const std::string path = folder + "key";
    std::string sealed;
    {
        // The block ends this store, so the next one must take the key from the file.
        SecureStore first(path);
        sealed = first.encrypt("remembered");
    }
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);
    const std::string keyBytes = engine::FileUtils::getInstance()->getStringFromFile(path);

    SecureStore next(path);
    EXPECT_EQ(next.decrypt(sealed), "remembered");
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(path), keyBytes);
    // No temporary file is left beside the key.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(SecureStoreTest, ValuesThatDoNotOpenReadAsEmpty) {
    SecureStore store(folder + "key");
    SecureStore otherKey(folder + "other-key");
    const std::string sealed = store.encrypt("secret");
    ASSERT_FALSE(sealed.empty());

    // Changes one character of a copy to another valid Base64 character; an 'A' becomes 'B' so
    // that the value really differs.
    auto flipped = [&](std::size_t index) {
        std::string copy = sealed;
        copy[index] = copy[index] == 'A' ? 'B' : 'A';
        return copy;
    };
    struct Case {
        const char* what;
        std::string value;
    };
    // Four Base64 characters carry three bytes, so index 2 touches bytes 1 and 2, and index 17
    // bytes 12 and 13. Index size - 6 stays clear of the '=' padding, which is at most two
    // characters. Cutting or adding four characters keeps the length a multiple of four.
    const Case cases[] = {
        {"empty", ""},
        {"the plain password", "secret"},
        {"not base64", "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@"},
        {"too short for nonce and tag", "AAAAAAAAAAAAAAAAAAAAAAAA"},
        {"nonce altered", flipped(2)},
        {"ciphertext altered", flipped(17)},
        {"tag altered", flipped(sealed.size() - 6)},
        {"truncated", sealed.substr(0, sealed.size() - 4)},
        {"extended", sealed + "AAAA"},
        {"whitespace around", " " + sealed + "\n"},
        {"huge", std::string(1 << 20, 'A')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(store.decrypt(c.value), "");
    }
    EXPECT_EQ(otherKey.decrypt(sealed), "");
}

TEST_F(SecureStoreTest, AnUnusableKeyFileIsNeitherUsedNorReplaced) {
    testing_support::LogCapture logs;
    const std::string shortKey = folder + "short-key";
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeFile(shortKey, "12345"));
    const std::string folderKey = folder + "folder-key";
    std::filesystem::create_directories(folderKey);
    // The link's target does not exist. Writing a key through the link would create it, which the
    // last check rules out.
    const std::string symlinkKey = folder + "link-key";
    std::filesystem::create_symlink(folder + "elsewhere", symlinkKey);
    for (const std::string& path : {shortKey, folderKey, symlinkKey}) {
        SCOPED_TRACE(path);
        SecureStore store(path);
        // With no key, sealing gives an empty string rather than the plain text.
        EXPECT_EQ(store.encrypt("secret"), "");
        EXPECT_EQ(store.encrypt("again"), "");
        EXPECT_EQ(store.decrypt("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"), "");
    }
    EXPECT_EQ(logs.count("SecureStore: no usable key file"), 3);  // once per store, not per call
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(shortKey), "12345");
    EXPECT_FALSE(std::filesystem::exists(folder + "elsewhere"));
}

TEST_F(SecureStoreTest, TheSharedStoreKeepsItsKeyInTheWritableFolder) {
    SecureStore::destroyInstance();
    const std::string sealed = SecureStore::getInstance()->encrypt("shared");
    EXPECT_EQ(
        SecureStore::getInstance()->getKeyFilePath().rfind(engine::FileUtils::getInstance()->getWritablePath(), 0), 0u);
    // Dropping the instance makes the next getInstance build a new store, which must read the key
    // back from disk.
    SecureStore::destroyInstance();
    EXPECT_EQ(SecureStore::getInstance()->decrypt(sealed), "shared");
    SecureStore::destroyInstance();
}

}  // namespace
