/*
 * Checks how Global loads its version and server settings from XML, builds cache names and owns
 * the network manager. Most tests write small files into a temporary asset root and call a loader,
 * then compare the static settings, which keep their earlier values when a file or element is
 * missing. Because those settings outlive a test, the fixture resets them before and after each
 * one. A configuration file set by path is outside that reset and has to be undone by the test
 * itself.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/Global.h"
#include "engine/platform/FileUtils.h"
#include "net/CNetWorkManager.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using engine::WeakRef;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

/// Points the asset root at a fresh folder and restores the settings this file touches.
class GlobalTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_oldRoot = engine::FileUtils::getInstance()->getAssetRoot();
        // The process id and the test's name keep test processes running at the same time out of
        // each other's folders.
        m_root = fs::temp_directory_path() / ("global_test_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The loaders look for their files in "config" below the asset root, and write() cannot
        // create the folder itself.
        fs::create_directories(m_root / "config");
        engine::FileUtils::getInstance()->setAssetRoot(m_root.string());
        resetSettings();
    }
    void TearDown() override {
        resetSettings();
        engine::FileUtils::getInstance()->setAssetRoot(m_oldRoot);
        // With an error code remove_all reports failure without throwing, so a folder that cannot
        // be deleted does not fail the test.
        std::error_code ec;
        fs::remove_all(m_root, ec);
        EngineTest::TearDown();
    }
    static void resetSettings() {
        Global::g_version.clear();
        Global::PLATFORM_ID = "appstore";
        Global::PLATFORM_SERVER_PORT = 0;
        Global::PLATFORM_SERVER_HOST.clear();
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a loader reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(m_root / "config" / name) << text; }

    std::string m_oldRoot;  // the built assets

private:
    fs::path m_root;
};

// Elements count by position: channel, port, host. Names, comments, loose text and a fourth
// element do not matter. The port is read from its leading digits, so "8080abc" gives 8080 and
// "abc" gives 0, while a number too large for int becomes INT_MAX. A file that cannot be parsed
// changes nothing, even if its first element looks complete.
TEST_F(GlobalTest, ConfigIsReadByElementOrder) {
    struct Case {
        const char* what;
        const char* xml;
        const char* channel;
        int port;
        const char* host;
    };
    const std::vector<Case> cases = {
        {"shipped names", "<root><platform>appstore</platform><port>7101</port><host>127.0.0.1</host></root>",
         "appstore", 7101, "127.0.0.1"},
        {"other names, same order", "<cfg><x>uc</x><y>7200</y><z>10.0.0.2</z></cfg>", "uc", 7200, "10.0.0.2"},
        {"comments and text between elements",
         "<cfg><!-- channel -->text<a>qq</a>\n<b>1</b><!-- host --><c>h</c><d>ignored</d></cfg>", "qq", 1, "h"},
        {"digits followed by letters", "<c><a>x</a><b>8080abc</b><c>h</c></c>", "x", 8080, "h"},
        {"empty port", "<c><a>x</a><b></b><c>h</c></c>", "x", 0, "h"},
        {"port without digits", "<c><a>x</a><b>abc</b><c>h</c></c>", "x", 0, "h"},
        {"signed port", "<c><a>x</a><b> -5</b><c>h</c></c>", "x", -5, "h"},
        {"port beyond int saturates", "<c><a>x</a><b>99999999999999</b><c>h</c></c>", "x", INT_MAX, "h"},
        {"two elements keep the host", "<c><a>x</a><b>9</b></c>", "x", 9, ""},
        {"empty channel keeps the default", "<c><a/><b>9</b><c>h</c></c>", "appstore", 9, "h"},
        {"no elements", "<c/>", "appstore", 0, ""},
        {"not XML", "<c><a>x</a>", "appstore", 0, ""},
    };
    LogCapture logs;
    for (const Case& c : cases) {
        // Needed for each case: those that keep a setting are compared with the defaults, not with
        // what the case before loaded.
        resetSettings();
        write("config.xml", c.xml);
        Global::loadConfig();
        EXPECT_EQ(Global::PLATFORM_ID, c.channel) << c.what;
        EXPECT_EQ(Global::PLATFORM_SERVER_PORT, c.port) << c.what;
        EXPECT_EQ(Global::PLATFORM_SERVER_HOST, c.host) << c.what;
    }
    // Of all the cases only the last is malformed, so one message is expected for the whole loop.
    EXPECT_EQ(logs.count("config/config.xml is not valid XML"), 1);
}

// Only the first element counts. If it is empty, the old version stays and the second element's
// "9" is not used instead.
TEST_F(GlobalTest, VersionIsTheFirstElementsText) {
    struct Case {
        const char* xml;
        const char* version;
    };
    const std::vector<Case> cases = {
        {"<root><version>1.0.0</version></root>", "1.0.0"},
        {"<v><anything>2.3.4</anything><second>9</second></v>", "2.3.4"},
        {"<v><empty/><second>9</second></v>", "old"},
        {"<v/>", "old"},
    };
    for (const Case& c : cases) {
        Global::g_version = "old";
        write("version.xml", c.xml);
        Global::loadVersion();
        EXPECT_EQ(Global::g_version, c.version) << c.xml;
    }
}

// The config folder exists but is empty. Missing files are a normal case: the settings stay and
// nothing is logged, unlike a file that is not valid XML.
TEST_F(GlobalTest, MissingFilesKeepEverySetting) {
    Global::g_version = "0.9";
    Global::PLATFORM_SERVER_PORT = 7101;
    Global::PLATFORM_SERVER_HOST = "127.0.0.1";
    LogCapture logs;
    Global::initconfig();
    EXPECT_EQ(Global::g_version, "0.9");
    EXPECT_EQ(Global::PLATFORM_ID, "appstore");
    EXPECT_EQ(Global::PLATFORM_SERVER_PORT, 7101);
    EXPECT_EQ(Global::PLATFORM_SERVER_HOST, "127.0.0.1");
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(GlobalTest, ShippedConfigurationReadsBack) {
    // Goes back to the built assets, because SetUp pointed the root at an empty folder.
    engine::FileUtils::getInstance()->setAssetRoot(m_oldRoot);
    Global::initconfig();
    EXPECT_FALSE(Global::g_version.empty());
    EXPECT_EQ(Global::PLATFORM_ID, "appstore");
    EXPECT_EQ(Global::PLATFORM_SERVER_PORT, 7101);
    EXPECT_EQ(Global::PLATFORM_SERVER_HOST, "127.0.0.1");
}

// The two files differ only in the port, so 7101 or 40123 tells which one was read.
TEST_F(GlobalTest, AConfigFileGivenByPathReplacesTheShippedOne) {
    write("config.xml", "<c><a>appstore</a><b>7101</b><c>127.0.0.1</c></c>");
    write("own.xml", "<c><a>appstore</a><b>40123</b><c>127.0.0.1</c></c>");
    Global::setConfigFile((fs::path(engine::FileUtils::getInstance()->getAssetRoot()) / "config" / "own.xml").string());
    Global::loadConfig();
    EXPECT_EQ(Global::PLATFORM_SERVER_PORT, 40123);
    // The path is kept between loads and resetSettings does not clear it, so leaving this out
    // would send later tests to a deleted file.
    Global::setConfigFile("");  // back to the shipped file
    Global::loadConfig();
    EXPECT_EQ(Global::PLATFORM_SERVER_PORT, 7101);
}

TEST_F(GlobalTest, CacheNameIsChannelDotAccount) {
    EXPECT_EQ(Global::createCacheName("player1"), "appstore.player1");
    write("config.xml", "<c><a>uc</a><b>1</b><c>h</c></c>");
    // The channel is taken when the name is made, so loading another configuration changes the
    // prefix for the same account.
    Global::loadConfig();
    EXPECT_EQ(Global::createCacheName("player1"), "uc.player1");
}

TEST_F(GlobalTest, InitNetworkReplacesTheManager) {
    EXPECT_EQ(Global::getNetworkManager(), nullptr);
    Global::initNetwork();
    // A weak reference shows the old manager's end without keeping it alive.
    WeakRef<CNetWorkManager> first(Global::getNetworkManager());
    ASSERT_NE(first.get(), nullptr);
    EXPECT_FALSE(first.get()->getDataManager()->isServerConnected()) << "no socket is opened";
    Global::initNetwork();
    EXPECT_TRUE(first.expired()) << "the old manager is destroyed";
    EXPECT_NE(Global::getNetworkManager(), nullptr);
    Global::destroyNetwork();
    // Destroying twice is allowed; the second call finds no manager.
    Global::destroyNetwork();
    EXPECT_EQ(Global::getNetworkManager(), nullptr);
}

}  // namespace
