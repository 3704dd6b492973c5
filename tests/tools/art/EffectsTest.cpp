// Effect manifests: atlas pages named in the manifest, and captions on bones.
#include "tools/art/Effects.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/art/TextTable.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder named after the process id, so that test programs running side
// by side do not share one, and a text table that knows the single id ArtOk.
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("effects_test_" + std::to_string(::getpid()));
        // Output left behind under a reused process id could otherwise satisfy the exists checks.
        fs::remove_all(root);
        fs::create_directories(root);
        texts.set("ArtOk", "OK");
    }
    void TearDown() override { fs::remove_all(root); }
    std::string manifest(const std::string& text) {
        const fs::path file = root / "manifest.txt";
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before the path is returned.
        std::ofstream(file) << text;
        return file.string();
    }
    static std::string read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    fs::path root;
    artgen::TextTable texts;
};

// The page numbers index the pages line, so page=1 puts the ring on anniu. The export has to list
// that name and not one counted up from the armature, which would be fighter1.
TEST_F(EffectsTest, PagesNamedInTheManifestAreWrittenAndListedByTheExport) {
    const std::string file = manifest(
        "armature fighter\nexport out/fighter.ExportJson\npages fighter0 anniu\n"
        "bone body body.png 40 40 #336699 page=0 kind=plain\n"
        "bone ring ring.png 20 20 #996633 page=1 kind=plain\n"
        "movement stand 10 loop\nkey body 0\n");
    ASSERT_TRUE(artgen::writeEffects(file, root, texts));
    for (const char* name : {"fighter0.png", "fighter0.plist", "anniu.png", "anniu.plist"})
        EXPECT_TRUE(fs::exists(root / "out" / name)) << name;
    const std::string json = read(root / "out/fighter.ExportJson");
    EXPECT_NE(json.find("\"anniu.png\""), std::string::npos);
    EXPECT_NE(json.find("\"fighter0.plist\""), std::string::npos);
    EXPECT_EQ(json.find("fighter1"), std::string::npos);
}

// Each manifest breaks one rule: a slash inside a page name, page=1 where the single page has
// index 0, and a caption id that the text table lacks.
TEST_F(EffectsTest, BadPageNamesAndUnknownBoneCaptionsStopTheBuild) {
    const char* bad[] = {
        "armature a\nexport out/a.ExportJson\npages good ba/d\nbone b b.png 4 4 #000000\n",
        "armature a\nexport out/a.ExportJson\npages one\nbone b b.png 4 4 #000000 page=1\n",
        "armature a\nexport out/a.ExportJson\npages 1\nbone b b.png 40 40 #000000 caption=NoSuchText\n",
    };
    for (const char* text : bad) EXPECT_FALSE(artgen::writeEffects(manifest(text), root, texts)) << text;
}

}  // namespace
