/*
 * Tests how the port configuration is loaded from JSON. One test compares the default file with
 * the host and port in the game's own XML configuration, so that the two cannot drift apart
 * unnoticed; the other feeds load() bad files and then a partial one.
 */
#include <tinyxml2.h>

#include "StandinFixture.h"

namespace standin_testing {
namespace {

TEST(StandinConfig, AccountPortIsTheOneTheGameConnectsTo) {
    standin::StandinConfig config;
    ASSERT_TRUE(config.load(standin::StandinConfig::defaultPath()));
    tinyxml2::XMLDocument game;
    fs::path configXml = fs::path(STANDIN_WORLD_DIR) / ".." / ".." / "assets" / "config" / "config.xml";
    ASSERT_EQ(game.LoadFile(configXml.string().c_str()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* root = game.RootElement();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->FirstChildElement("port"), nullptr);
    ASSERT_NE(root->FirstChildElement("host"), nullptr);
    EXPECT_EQ(root->FirstChildElement("port")->IntText(), config.accountPort);
    EXPECT_STREQ(root->FirstChildElement("host")->GetText(), "127.0.0.1");
    EXPECT_NE(config.gameDataPort, config.accountPort);
    EXPECT_NE(config.chatPort, config.accountPort);
    EXPECT_NE(config.chatPort, config.gameDataPort);
}

TEST(StandinConfig, RefusesWhatItCannotServe) {
    testing_support::LogCapture quiet;
    TempDir dir;
    const char* refused[] = {
        R"({"host": "0.0.0.0", "accountPort": 7101})",
        R"({"host": "192.168.1.5"})",
        R"({"accountPort": 70000})",
        R"({"chatPort": -1})",
        R"({"gameDataPort": "7102"})",
        R"([7101, 7102, 7103])",
        "not json",
    };
    // Each text overwrites the same file and is loaded into a new config, so no case can lean on
    // values left by the one before.
    for (const char* text : refused) {
        writeText(dir.path() / "standin.json", text);
        standin::StandinConfig config;
        EXPECT_FALSE(config.load((dir.path() / "standin.json").string())) << text;
    }
    standin::StandinConfig config;
    EXPECT_FALSE(config.load((dir.path() / "missing.json").string()));

    // Port 0 is accepted, while -1 and 70000 above are refused. The config that just failed on a
    // missing file is reused and still has its starting account port.
    writeText(dir.path() / "standin.json", R"({"chatPort": 0})");
    ASSERT_TRUE(config.load((dir.path() / "standin.json").string()));
    EXPECT_EQ(config.chatPort, 0);
    EXPECT_EQ(config.accountPort, 7101);  // a key it lacks keeps its value
}

}  // namespace
}  // namespace standin_testing
