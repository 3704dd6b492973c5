#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/TextManager.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// TEST_FIXTURE_DIR is <repository>/tests/core/fixtures.
const fs::path kRepository = fs::path(TEST_FIXTURE_DIR).parent_path().parent_path().parent_path();

// Ids that are words rather than "tqd_" numbers.
const char* const kNamedIds[] = {
    "GetServerListError",
    "InputNameDefault",
    "InputPasswordDefault",
    "curpass",
    "newpass",
    "DefaultSign",
    "QieHuanZhangHaoTiShi",
    "Qiehuanzhanghao",
    "PanelNotBuilt",
    // The desktop host's exit confirmation.
    "ExitStay",
    "ExitLeave",
    // the sign-in's own
    "AccountSocketError",
    "AccountBadRequest",
    "AccountNotSignedIn",
    "AccountSignedInElsewhere",
    "AccountCharacterFailed",
    "AccountRegistrationClosed",
    "AccountUnknownName",
    "AccountServerTimeout",
    "DailyRewardDay",
};

using Found = std::map<std::string, std::string>;  // id -> first place it is used

void note(Found& found, const std::string& id, const fs::path& file, const std::string& text, std::size_t at) {
    const long line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
    const fs::path shown = file.lexically_relative(kRepository);
    found.emplace(id, (shown.empty() ? file : shown).string() + ":" + std::to_string(line));
}

// Every string literal "tqd_<digits>" and every quoted named id in one source text.
void scan(const fs::path& file, const std::string& text, Found& found) {
    for (std::size_t at = text.find("\"tqd_"); at != std::string::npos; at = text.find("\"tqd_", at + 1)) {
        std::size_t end = at + 5;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (end > at + 5 && end < text.size() && text[end] == '"')
            note(found, text.substr(at + 1, end - at - 1), file, text, at);
    }
    for (const char* id : kNamedIds) {
        const std::string quoted = "\"" + std::string(id) + "\"";
        if (const std::size_t at = text.find(quoted); at != std::string::npos) note(found, id, file, text, at);
    }
}

Found textIdsInSources(const fs::path& root) {
    Found found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        scan(entry.path(), text.str(), found);
    }
    return found;
}

using TextIdsTest = testing_support::EngineTest;

TEST_F(TextIdsTest, ScannerFindsLiteralsOnly) {
    Found found;
    scan("x.cpp", "a(\"tqd_12\"); b(\"tqd_\"); c(\"tqd_3x\"); d(tqd_4); e(\"tqd_5\" \"curpass\")\n\"tqd_12\"", found);
    EXPECT_EQ(found, (Found{{"tqd_12", "x.cpp:1"}, {"tqd_5", "x.cpp:1"}, {"curpass", "x.cpp:1"}}));
}

TEST_F(TextIdsTest, EveryTextIdInTheCodeHasAShippedText) {
    const fs::path sources = kRepository / "Classes";
    ASSERT_TRUE(fs::is_directory(sources)) << sources;
    Found used = textIdsInSources(sources);
    // The host draws the exit confirmation with the game's texts too.
    used.merge(textIdsInSources(kRepository / "host"));
    ASSERT_FALSE(used.empty()) << "no text id found under " << sources;

    const std::string table = (kRepository / "assets" / "language" / "language.xml").string();
    const XMLParser* texts = XMLParser::parseWithFile(table);
    ASSERT_NE(texts, nullptr) << table << " does not load";

    std::string missing;
    for (const auto& [id, place] : used)
        if (!texts->getString(id)) missing += "  " + id + " (" + place + ")\n";
    EXPECT_TRUE(missing.empty()) << "text ids without a text in " << table << ":\n" << missing;
}

// Feature branches add their texts in blocks of their own: two of them giving one id two texts
// would leave one screen saying the other's words.
TEST_F(TextIdsTest, EveryTextIdHasOneText) {
    const fs::path table = kRepository / "assets" / "language" / "language.xml";
    std::ifstream in(table, std::ios::binary);
    ASSERT_TRUE(in) << table;
    std::stringstream text;
    text << in.rdbuf();
    const std::string xml = text.str();
    std::map<std::string, int> seen;
    std::string twice;
    for (std::size_t at = xml.find("tid=\""); at != std::string::npos; at = xml.find("tid=\"", at + 1)) {
        const std::size_t start = at + 5;
        const std::size_t end = xml.find('"', start);
        if (end == std::string::npos) break;
        if (++seen[xml.substr(start, end - start)] == 2) twice += "  " + xml.substr(start, end - start) + "\n";
    }
    EXPECT_TRUE(twice.empty()) << "text ids given more than once in " << table << ":\n" << twice;
}

// "tqd_319" is one ordinal prefix that several screens put before a number and a text of their
// own; its English must read right in each of them, the partners' other uses included.
TEST_F(TextIdsTest, TheSharedOrdinalReadsRightWhereverItIsComposed) {
    const fs::path table = kRepository / "assets" / "language" / "language.xml";
    const XMLParser* texts = XMLParser::parseWithFile(table.string());
    ASSERT_NE(texts, nullptr) << table;
    const auto t = [texts](const char* id) {
        const engine::String* text = texts->getString(id);
        return text ? text->getString() : "[" + std::string(id) + "]";
    };
    struct Case {
        std::string composed;
        const char* reads;
    };
    const Case cases[] = {
        {t("tqd_319") + "3" + t("tqd_320") + "Peaks", "No. 3 · Peaks"},  // the chapter bar
        {t("tqd_319") + "1" + t("tqd_411"), "No. 1."},                   // an arena rank range
        {t("tqd_319") + "2-10" + t("tqd_411"), "No. 2-10."},
        {t("tqd_418") + "140" + t("tqd_411"), " and took rank 140."},  // the arena result
        {t("DailyRewardDay") + "6", "Day 6"},                          // the welcome gift
        {"2" + t("tqd_224") + "3" + t("tqd_225"), "2d3h"},             // a countdown
    };
    for (const Case& c : cases) EXPECT_EQ(c.composed, c.reads);
}

}  // namespace
