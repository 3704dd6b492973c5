/*
 * Writes small name lists as plist files into a folder made for the test, points the asset root
 * there and checks how NameGenerator loads them and joins a surname to a given name. The plist
 * helper turns names into file text, and texts turns a loaded Array back into strings for
 * comparison. The asset root is shared state, so SetUp saves the old one and TearDown puts it
 * back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/NameGenerator.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

// Keys are numbered from 1, so {"Li"} becomes key 1 with the string Li, and an empty vector gives
// a well-formed empty dict. Names go in unescaped and must not hold XML markup characters.
std::string plist(const std::vector<std::string>& names) {
    std::string xml = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>";
    int key = 1;
    for (const std::string& name : names)
        xml += "<key>" + std::to_string(key++) + "</key><string>" + name + "</string>";
    return xml + "</dict></plist>";
}

// A null array gives an empty vector, so a failed load shows up as a mismatch and not as a crash.
std::vector<std::string> texts(const Array* array) {
    std::vector<std::string> out;
    if (!array) return out;
    for (Object* item : *array) out.push_back(as<String>(item)->getString());
    return out;
}

/// Name lists under a temporary asset root.
class NameGeneratorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils* files = FileUtils::getInstance();
        shippedRoot = files->getAssetRoot();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = files->getWritablePath() + "names-" + info->name() + "/";
        // A folder left by an earlier run could supply a list that the test expects to be missing.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root + "name");
        files->setAssetRoot(root);
    }
    void TearDown() override {
        FileUtils::getInstance()->setAssetRoot(shippedRoot);
        EngineTest::TearDown();
    }
    // A failed ASSERT here ends just this helper; the calling test goes on without the file.
    void writeList(const std::string& file, const std::string& xml) const {
        ASSERT_TRUE(FileUtils::getInstance()->writeFile(root + file, xml));
    }
    void writeLists(const std::vector<std::string>& surnames, const std::vector<std::string>& male,
                    const std::vector<std::string>& female) const {
        writeList(NameGenerator::SURNAME_FILE, plist(surnames));
        writeList(NameGenerator::MALE_NAME_FILE, plist(male));
        writeList(NameGenerator::FEMALE_NAME_FILE, plist(female));
    }

    std::string shippedRoot;
    std::string root;
};

TEST_F(NameGeneratorTest, TheGenderChoosesTheGivenNameList) {
    // One name per list makes the result independent of the draw, so the call without a seed can
    // be compared exactly too.
    writeLists({"Li"}, {"Feng"}, {"Xue"});
    NameGenerator* generator = NameGenerator::create();
    ASSERT_TRUE(generator->initFromFile());
    struct Case {
        int gender;
        const char* name;
    };
    const Case cases[] = {{1, "LiFeng"}, {0, "LiXue"}, {2, "LiXue"}, {-1, "LiXue"}, {7, "LiXue"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gender);
        EXPECT_EQ(generator->createName(c.gender), c.name);
        EXPECT_EQ(generator->createName(c.gender, 12345), c.name);
    }
}

TEST_F(NameGeneratorTest, DrawsAsTheSeededFortyEightBitGeneratorDoes) {
    const std::vector<std::string> surnames = {"Zhang", "Wang", "Li", "Zhao", "Liu", "Chen", "Yang"};
    const std::vector<std::string> female = {"Xue", "Yue", "Lan", "Ling", "Qing"};
    writeLists(surnames, {"Feng"}, female);
    NameGenerator* generator = NameGenerator::create();
    ASSERT_TRUE(generator->initFromFile());
    for (long seed : {0L, 1L, 1700000000L, 2147483647L, 4294967297L, -5L}) {
        SCOPED_TRACE(seed);
        // The surname takes the first draw and the given name the second, and swapping them would
        // change the result. srand48 uses the low 32 bits of the seed, so 4294967297, which is
        // 2^32 + 1, gives the same name as seed 1.
        srand48(seed);
        const std::string surname = surnames[static_cast<std::size_t>(lrand48()) % surnames.size()];
        const std::string given = female[static_cast<std::size_t>(lrand48()) % female.size()];
        EXPECT_EQ(generator->createName(2, seed), surname + given);
        // Reseeding on every call: the same second gives the same name.
        EXPECT_EQ(generator->createName(2, seed), generator->createName(2, seed));
    }
}

TEST_F(NameGeneratorTest, AListTakesTheTextValuesInFileOrder) {
    writeList("name/mixed.xml",
              "<plist><dict><key>z</key><string>First</string><key>a</key><string>Second</string>"
              "<key>n</key><integer>3</integer><key>m</key><string>Third</string></dict></plist>");
    LogCapture logs;
    // Sorting by the keys z, a and m would give Second, Third, First, so the expected order shows
    // that file order counts. The integer entry is skipped with a log line and does not fail the
    // list.
    Array* names = NameGenerator::initFromFile("name/mixed.xml");
    EXPECT_EQ(texts(names), (std::vector<std::string>{"First", "Second", "Third"}));
    EXPECT_TRUE(logs.contains("not a name"));
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->retainCount(), 1u);  // the caller's reference, not autoreleased
    names->release();
    EXPECT_EQ(NameGenerator::initFromFile("name/nosuch.xml"), nullptr);
}

TEST_F(NameGeneratorTest, AMissingOrEmptyListLeavesNoListLoaded) {
    LogCapture logs;
    struct Case {
        const char* what;
        const char* file;
        std::string content;  // "" removes the file
    };
    const Case cases[] = {
        {"missing male names", NameGenerator::MALE_NAME_FILE, ""},
        {"missing surnames", NameGenerator::SURNAME_FILE, ""},
        {"missing female names", NameGenerator::FEMALE_NAME_FILE, ""},
        {"empty female list", NameGenerator::FEMALE_NAME_FILE, plist({})},
        {"unreadable male list", NameGenerator::MALE_NAME_FILE, "<plist><dict>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from three good lists, which undoes the damage of the case before. A
        // single bad list must then be enough to leave all three getters null.
        writeLists({"Li"}, {"Feng"}, {"Xue"});
        if (c.content.empty())
            std::filesystem::remove(root + c.file);
        else
            writeList(c.file, c.content);
        NameGenerator* generator = NameGenerator::create();
        EXPECT_FALSE(generator->initFromFile());
        EXPECT_EQ(generator->getSurnames(), nullptr);
        EXPECT_EQ(generator->getMaleNames(), nullptr);
        EXPECT_EQ(generator->getFemaleNames(), nullptr);
        // Without lists a name is empty, never a division by zero.
        EXPECT_EQ(generator->createName(1), "");
        EXPECT_EQ(generator->createName(0), "");
        EXPECT_TRUE(logs.contains(std::string("NameGenerator: no names in ") + c.file));
        // The male and female files each appear in two cases, so an old message left in the log
        // could satisfy a later check.
        logs.clear();
        endFrame();
    }
}

TEST_F(NameGeneratorTest, TheShippedListsGiveNamesOfBothGenders) {
    FileUtils::getInstance()->setAssetRoot(shippedRoot);
    NameGenerator* generator = NameGenerator::create();
    ASSERT_TRUE(generator->initFromFile());
    for (Array* list : {generator->getSurnames(), generator->getMaleNames(), generator->getFemaleNames()}) {
        ASSERT_NE(list, nullptr);
        EXPECT_GE(list->count(), 30u);
        for (const std::string& name : texts(list)) EXPECT_FALSE(name.empty());
    }
    // Both calls draw the same surname from seed 42, so the names can differ only in the
    // given-name part.
    EXPECT_NE(generator->createName(1, 42), generator->createName(0, 42));
}

}  // namespace
