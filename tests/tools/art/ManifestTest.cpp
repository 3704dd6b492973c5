// Sheet manifests: the kind and caption words, and the shipped manifests' captions.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/FontCache.h"
#include "tools/art/Effects.h"
#include "tools/art/Manifest.h"
#include "tools/art/TextTable.h"

using artgen::Frame;
using artgen::FrameKind;

namespace {

namespace fs = std::filesystem;

// TEST_FIXTURE_DIR is <repository>/tests/tools/fixtures.
const fs::path kRepository = fs::path(TEST_FIXTURE_DIR).parent_path().parent_path().parent_path();

// Reads the words that may follow the colour on a manifest line. No words, or just a comment,
// leave the frame an Icon without a caption. Otherwise the first word picks the kind and the
// second is a text id, which the table turns into the caption: ArtOk becomes OK.
TEST(ManifestTest, KindAndCaptionWordsFollowTheColour) {
    artgen::TextTable texts;
    texts.set("ArtOk", "OK");
    struct Case {
        const char* words;
        bool ok;
        FrameKind kind;
        const char* caption;
    };
    // Refused rows cover an unknown id, an unknown kind, a caption on a kind that takes none
    // (plain, frame) and a second caption word.
    const Case cases[] = {
        {"", true, FrameKind::Icon, ""},
        {"  # a comment", true, FrameKind::Icon, ""},
        {"button ArtOk", true, FrameKind::Button, "OK"},
        {"pressed ArtOk # pressed look", true, FrameKind::Pressed, "OK"},
        {"panel", true, FrameKind::Panel, ""},
        {"plain", true, FrameKind::Plain, ""},
        {"button NoSuchText", false, FrameKind::Button, ""},
        {"knob ArtOk", false, FrameKind::Icon, ""},
        {"plain ArtOk", false, FrameKind::Plain, ""},
        {"frame", true, FrameKind::Rim, ""},
        {"frame ArtOk", false, FrameKind::Rim, ""},
        {"button ArtOk ArtOk", false, FrameKind::Button, "OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        std::istringstream words(c.words);
        Frame f;
        std::string error;
        EXPECT_EQ(artgen::readKindAndCaption(words, texts, f, error), c.ok) << error;
        // An error text has to come with a refusal and must be absent on success.
        EXPECT_EQ(error.empty(), c.ok);
        // What a refused line leaves in the frame is not part of the contract, so kind and caption
        // are not compared for those rows.
        if (!c.ok) continue;
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_EQ(f.caption, c.caption);
    }
}

// The shipped manifests load with the shipped text table, every caption fits its frame, and
// every button of the sheets the sign-in screens show says what it does.
TEST(ManifestTest, ShippedButtonsOfTheSignInScreensCarryWordsThatFit) {
    // Fonts can be opened only while SDL_ttf is running, so this comes before the first placement.
    ASSERT_EQ(TTF_Init(), 0);
    artgen::TextTable texts;
    ASSERT_TRUE(texts.load((kRepository / "assets" / "language" / "language.xml").string()));
    // The same map and order list go into each readManifest call, so the sheets of all manifests
    // are checked together below.
    std::map<std::string, artgen::Sheet> sheets;
    std::vector<std::string> order;
    for (const fs::directory_entry& entry : fs::directory_iterator(kRepository / "assets" / "art")) {
        // Effect manifests lie in the same folder with the same extension, but are written in
        // another format.
        if (entry.path().extension() != ".txt" || artgen::isEffectManifest(entry.path().string())) continue;
        ASSERT_TRUE(artgen::readManifest(entry.path().string(), texts, sheets, order)) << entry.path();
    }
    int captioned = 0;
    std::string silent;
    for (const auto& [name, sheet] : sheets)
        for (const Frame& f : sheet.frames) {
            artgen::FramePlacement place;
            EXPECT_TRUE(artgen::placeWriting(f, place)) << f.name;
            captioned += !f.caption.empty();
            const bool button = f.kind == FrameKind::Button || f.kind == FrameKind::Pressed;
            // Names are gathered rather than failed one by one, so a single message lists each
            // silent button of the two sheets.
            if (button && f.caption.empty() && (name == "login" || name == "selectbody")) silent += " " + f.name;
        }
    EXPECT_TRUE(silent.empty()) << "buttons without a caption:" << silent;
    // Keeps the test from passing when hardly any captions were loaded.
    EXPECT_GT(captioned, 20);
    // Fonts must be closed before TTF_Quit ends the library they belong to.
    engine::FontCache::getInstance()->purge();
    TTF_Quit();
}

}  // namespace
