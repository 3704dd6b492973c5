/*
 * Checks the chapter map by opening it through the scene-switching layer of a running game and
 * tapping its buttons. A temporary asset root supplies four small chapters, so the expected names,
 * positions and counts follow from the tables written here. A test first loads a progress record,
 * then opens a chapter, since the map's marker and the answer to a tap depend on that progress.
 * Fights do not start: the map's fight opener is swapped for a recorder whose static list the
 * tests read. A counter of init-OK notifications shows how often the map was built.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../shell/MainScreenFixture.h"
#include "core/ArrayFactory.h"
#include "data/SysChapterInfo.h"
#include "data/SysLocalInfo.h"
#include "data/UserPVEInfo.h"
#include "pve/ChapterScene.h"
#include "pve/ChapterSwitchUI.h"
#include "pve/LocalItem.h"
#include "shell/PageHandshake.h"
#include "ui/BackBarUI.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

namespace fs = std::filesystem;
using engine::SceneDriver;

/// An asset root of its own: the shipped assets, with the adventure tables replaced by four
/// small chapters (chapter 3 has three locations).
class FixtureAssets {
public:
    // The process id in the directory name keeps test processes running at the same time apart,
    // and the first removal clears what an earlier run with the same id left. Only the root, data
    // and data/pve are real directories; the rest of the shipped assets is reached through links,
    // so nothing large is copied.
    FixtureAssets() {
        auto* files = engine::FileUtils::getInstance();
        m_previous = files->getAssetRoot();
        m_root = fs::temp_directory_path() / ("chapter-map-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "data" / "pve");
        // The links need an absolute target: a relative one would be resolved from the directory
        // holding the link, not from the working directory.
        const fs::path shipped = fs::absolute(m_previous);
        // "data" is skipped because it already exists here as a real directory, and creating a
        // link over it would throw.
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "data")
                fs::create_directory_symlink(entry.path(), m_root / entry.path().filename());
        // The same step one level down. Leaving out "pve" also means write() puts its files into
        // the temporary tree instead of following a link into the shipped assets.
        for (const auto& entry : fs::directory_iterator(shipped / "data"))
            if (entry.path().filename() != "pve")
                fs::create_symlink(entry.path(), m_root / "data" / entry.path().filename());
        write("chapter/chapter_info.json", R"([{"id": 1, "name": "Lakes", "bgImg": "chapter_bg_1"},
            {"id": 2, "name": "Pass", "bgImg": "chapter_bg_2"}, {"id": 3, "name": "Peaks", "bgImg": "chapter_bg_3"},
            {"id": 4, "name": "Sea", "bgImg": "no_such_picture"}])");
        // Positions follow from the location number: location 2 stands at x = 100 + 150 * 2 = 400
        // and y = 700 - 150 * 2 = 400, location 3 at 550 and 250. Other tests rely on these
        // numbers.
        for (int c = 1; c <= 4; ++c) {
            std::string rows = "[";
            const int count = c == 3 ? 3 : 2;
            for (int l = 1; l <= count; ++l) {
                if (l > 1) rows += ",";
                // Location 2 of chapter 4 names a picture that no sheet holds.
                const std::string img = c == 4 && l == 2 ? "no_such_local" : "local_1_" + std::to_string(l);
                rows += R"({"id": )" + std::to_string(l) + R"(, "name": "Place )" + std::to_string(l) +
                        R"(", "localImg": ")" + img + R"(", "localX": )" + std::to_string(100 + 150 * l) +
                        R"(, "localY": )" + std::to_string(700 - 150 * l) + "}";
            }
            write("local/local_" + std::to_string(c) + ".json", rows + "]");
        }
        // Switched last, when the tables are complete, so no lookup goes to a half-filled root.
        files->setAssetRoot(m_root.string());
    }
    // The old root is restored before the directory goes, so the file utilities do not point at a
    // removed path. Removal takes an error code because an exception leaving a destructor would
    // end the process.
    ~FixtureAssets() {
        engine::FileUtils::getInstance()->setAssetRoot(m_previous);
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

private:
    // The name is relative to data/pve and may carry a folder, as in "local/local_3.json"; the
    // missing folder is made first.
    void write(const std::string& name, const std::string& text) const {
        const fs::path path = m_root / "data" / "pve" / name;
        fs::create_directories(path.parent_path());
        engine::FileUtils::getInstance()->writeFile(path.string(), text);
    }
    std::string m_previous;
    fs::path m_root;
};

/// The positions the map asked to fight at.
struct Opened {
    // Static because the opener is a plain function pointer and has no object to write to. The
    // list therefore outlives a test and has to be cleared between tests.
    static inline std::vector<std::vector<int>> positions;
    // Puts the fight type in front of the position's numbers: type 0 with position 3, 2, 4, 2, 1
    // is kept as {0, 3, 2, 4, 2, 1}. A null position leaves just the type.
    static void record(int type, engine::Array* position) {
        std::vector<int> values{type};
        for (std::size_t i = 0; position && i < position->count(); ++i)
            values.push_back(ArrayFactory::getInt(position, static_cast<int>(i)));
        positions.push_back(values);
    }
};

class ChapterSceneTest : public main_screen_testing::MainScreenTest {
protected:
    // The asset root is replaced before the base fixture and the game start, so tables they load
    // come from the small chapters. The recorder and the counter follow the start, which keeps its
    // events out of the tests' numbers.
    void SetUp() override {
        assets = std::make_unique<FixtureAssets>();
        MainScreenTest::SetUp();
        startGame();
        ChapterScene::setFightOpener(&Opened::record);
        Opened::positions.clear();
        inits.observe(ChapterScene::initOKEvent);
    }
    // The assets go last, so the base fixture is taken down while the root it was set up with is
    // still in place.
    void TearDown() override {
        Opened::positions.clear();
        MainScreenTest::TearDown();
        assets.reset();
    }
    // Takes the six numbers in the order chapter, location, scene, round, kill progress, all
    // cleared. Call it before open(), as a map already built is not rebuilt here.
    void setProgress(std::initializer_list<int> values) {
        GlobalData::user->getUserPVEInfo()->loadFromServerData(testing_support_ints(values));
    }
    /// Opens the map at `chapter` through the scene-switching layer.
    ChapterScene* open(int chapter) {
        scenes()->showChapterScene(chapter);
        frames(1);
        // Null when the slot is empty or holds another kind of scene, so callers check the result
        // before using it.
        return dynamic_cast<ChapterScene*>(scenes()->getSlot(MainScene::CHAPTER));
    }
    // A failed assertion here returns from this helper only; the calling test goes on and fails at
    // its own checks.
    static void tapLocation(ChapterScene* map, int location) {
        LocalItem* item = map->getItem(location);
        ASSERT_NE(item, nullptr);
        SceneDriver::tapNode(item->getButton());
        frames(1);
    }
    // -1 means no map or no chapter info and equals no chapter id of the fixture, so a comparison
    // fails cleanly instead of reading through null.
    static int chapterOf(const ChapterScene* map) {
        return map && map->getChapterInfo() ? map->getChapterInfo()->getId() : -1;
    }
    // A location counts as marked when its item has a combat icon. Returning the whole list lets a
    // test catch a second marker as well as a missing one.
    static std::vector<int> markedLocations(const ChapterScene* map) {
        std::vector<int> marked;
        for (engine::Object* o : *map->getItems())
            if (auto* item = engine::as<LocalItem>(o); item && item->getCombatIcon())
                marked.push_back(item->getLocalInfo()->getId());
        return marked;
    }

    std::unique_ptr<FixtureAssets> assets;
    main_screen_testing::Counter inits;
};

TEST_F(ChapterSceneTest, ATapOpensTheFightAtItsPositionOrIsRefused) {
    struct Case {
        const char* name;
        std::vector<int> progress;  // chapter, location, scene, round, kill progress, all cleared
        int location;
        std::vector<int> opened;  // fight type and position; empty: refused
        std::vector<int> marked;
    };
    // Progress {3, 2, 4, 2, 1, 0} stands at chapter 3, location 2, scene 4, round 2, one kill.
    // Tapping location 2 resumes exactly there; location 1 is already done and starts over at
    // scene 1, round 1, kill 0; location 3 is refused. With all cleared, even the location of the
    // record starts over, and no marker is shown.
    const Case cases[] = {
        {"the current location", {3, 2, 4, 2, 1, 0}, 2, {0, 3, 2, 4, 2, 1}, {2}},
        {"a location behind it", {3, 2, 4, 2, 1, 0}, 1, {0, 3, 1, 1, 1, 0}, {2}},
        {"a location beyond it", {3, 2, 4, 2, 1, 0}, 3, {}, {2}},
        {"all cleared, the last location", {3, 3, 4, 2, 1, 1}, 3, {0, 3, 3, 1, 1, 0}, {}},
        {"all cleared, the first location", {3, 3, 4, 2, 1, 1}, 1, {0, 3, 1, 1, 1, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The numbers are passed one by one because an initializer list cannot be made from a
        // vector.
        setProgress({c.progress[0], c.progress[1], c.progress[2], c.progress[3], c.progress[4], c.progress[5]});
        ChapterScene* map = open(3);
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->getItems()->count(), 3u);
        EXPECT_FALSE(masked());
        EXPECT_EQ(markedLocations(map), c.marked);
        // Cleared after opening, so the single entry expected below can only come from this case's
        // tap.
        Opened::positions.clear();
        tapLocation(map, c.location);
        if (c.opened.empty()) {
            EXPECT_TRUE(Opened::positions.empty());
            EXPECT_TRUE(showsText(text("tqd_321")));
        } else {
            ASSERT_EQ(Opened::positions.size(), 1u);
            EXPECT_EQ(Opened::positions[0], c.opened);
        }
        // Without the wait, a refusal text from this case could still be on screen when a later
        // case looks for one.
        frames(90);  // the floating message goes
    }
}

TEST_F(ChapterSceneTest, TheMapShowsTheChapterWithItsLocationsAndBars) {
    setProgress({3, 2, 4, 2, 1, 0});
    ChapterScene* map = open(3);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(shown(map));
    ASSERT_NE(map->getPicture(), nullptr);
    ASSERT_NE(map->getSwitchBar(), nullptr);
    EXPECT_EQ(map->getSwitchBar()->getCaption()->getString(), text("tqd_319") + "3" + text("tqd_320") + "Peaks");
    EXPECT_FLOAT_EQ(map->getSwitchBar()->getyas3(), 95);
    LocalItem* item = map->getItem(2);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getNameLabel()->getString(), "3-2 Place 2");
    // Both coordinates come from the table written by the fixture: 100 + 300 and 700 - 300.
    EXPECT_FLOAT_EQ(item->getxas3(), 400);
    EXPECT_FLOAT_EQ(item->getyas3(), 400);
    EXPECT_FLOAT_EQ(item->getButton()->getxas3(), 19);
    // The marker stands half the button's width above it.
    ASSERT_NE(item->getCombatIcon(), nullptr);
    EXPECT_FLOAT_EQ(item->getCombatIcon()->getyas3(), -item->getButton()->getContentSize().width / 2);
    ASSERT_NE(map->getBackBar(), nullptr);
    EXPECT_TRUE(shown(map->getBackBar()));
}

TEST_F(ChapterSceneTest, PreviousAndNextFollowTheProgress) {
    struct Case {
        const char* name;
        std::vector<int> progress;
        int from;
        const char* button;
        int to;
    };
    // Going back stops at chapter 1, and going on stops at the chapter of the progress: from
    // chapter 3 the next button stays put while the progress is in 3 and moves to 4 once it is
    // there. Chapter 1 can go on to 2, since 2 is below 3.
    const Case cases[] = {
        {"previous from chapter 1", {3, 2, 4, 2, 1, 0}, 1, "chapter_prev", 1},
        {"previous from chapter 3", {3, 2, 4, 2, 1, 0}, 3, "chapter_prev", 2},
        {"next with the progress in chapter 3", {3, 2, 4, 2, 1, 0}, 3, "chapter_next", 3},
        {"next with the progress in chapter 4", {4, 1, 1, 1, 0, 0}, 3, "chapter_next", 4},
        {"next from chapter 1", {3, 2, 4, 2, 1, 0}, 1, "chapter_next", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setProgress({c.progress[0], c.progress[1], c.progress[2], c.progress[3], c.progress[4], c.progress[5]});
        ChapterScene* map = open(c.from);
        ASSERT_EQ(chapterOf(map), c.from);
        // Read after open(), which posts an init-OK of its own; the difference then covers only
        // the button. A step that goes nowhere must add 0, so it does not rebuild the map.
        const int before = inits.count;
        SceneDriver::tapNode(SceneDriver::findByName(map, c.button));
        frames(1);
        EXPECT_EQ(chapterOf(map), c.to);
        EXPECT_EQ(inits.count - before, c.to == c.from ? 0 : 1) << "every build posts the init-OK";
        EXPECT_EQ(map, scenes()->getSlot(MainScene::CHAPTER)) << "the same map, rebuilt in place";
        // The bar is a working one: its back button leaves the map for the home town.
        ASSERT_NE(map->getBackBar(), nullptr);
        EXPECT_TRUE(shown(map->getBackBar()));
    }
}

TEST_F(ChapterSceneTest, TheBackBarWorksAfterEveryRebuild) {
    setProgress({3, 2, 4, 2, 1, 0});
    ChapterScene* map = open(3);
    ASSERT_NE(map, nullptr);
    // From chapter 3 the taps lead to 2, back to 3, which the progress still allows, and to 2
    // again: three rebuilds of one map.
    for (const char* button : {"chapter_prev", "chapter_next", "chapter_prev"}) {
        SceneDriver::tapNode(SceneDriver::findByName(map, button));
        frames(1);
    }
    EXPECT_EQ(chapterOf(map), 2);
    BackBarUI* bar = map->getBackBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), map);
    EXPECT_EQ(bar->gettitleImgRes(), "zhanchang.png");
    // Exactly one bar may be left; a rebuild that kept the old one would show up as a count above
    // 1.
    EXPECT_EQ(SceneDriver::findAll(map, [](engine::Node* n) { return engine::as<BackBarUI>(n) != nullptr; }).size(),
              1u);
    ASSERT_NE(bar->getBackButton(), nullptr);
    // The map may be destroyed when the home town replaces it, so it is watched through a weak
    // reference rather than the raw pointer.
    const engine::WeakRef<ChapterScene> left(map);
    SceneDriver::tapNode(bar->getBackButton());
    frames(2);
    EXPECT_FALSE(shown(left.get())) << "the home town replaces the map";
    EXPECT_TRUE(shown(scenes()->getSlot(MainScene::SHOUYE)));
}

TEST_F(ChapterSceneTest, OnlyTheFirstInitOkAfterOpeningAttachesTheMap) {
    setProgress({3, 2, 4, 2, 1, 0});
    ChapterScene* map = open(2);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(inits.count, 1);
    // A rebuild of its own does not attach it again over a page opened since.
    scenes()->showShouyeScene();
    // After this the chapter slot is expected to be empty, so the old map pointer must not be used
    // until the next open() replaces it.
    scenes()->cleanAllScene(scenes()->getSlot(MainScene::SHOUYE));
    frames(1);
    EXPECT_EQ(scenes()->getSlot(MainScene::CHAPTER), nullptr);
    // Opening again builds anew and attaches once.
    map = open(3);
    ASSERT_NE(map, nullptr);
    // One init-OK for open(2) and one for open(3); the stay in the home town adds none.
    EXPECT_EQ(inits.count, 2);
    EXPECT_TRUE(shown(map));
    EXPECT_FALSE(masked());
}

TEST_F(ChapterSceneTest, EnteringAChapterMakesItTheOneTheFightHostReturnsTo) {
    setProgress({3, 2, 4, 2, 1, 0});
    ChapterScene* map = open(2);
    ASSERT_NE(map, nullptr);
    tapLocation(map, 1);
    ASSERT_EQ(Opened::positions.size(), 1u);
    EXPECT_EQ(Opened::positions[0], (std::vector<int>{0, 2, 1, 1, 1, 0}));
    // The chapter entered is kept apart from the progress: it is 2 here although the progress
    // stands in chapter 3. The return from the fight host must land on 2.
    EXPECT_EQ(GlobalData::user->getUserPVEInfo()->getChapterCopy(), 2);
    scenes()->backFromJiangHuScene();
    frames(1);
    map = dynamic_cast<ChapterScene*>(scenes()->getSlot(MainScene::CHAPTER));
    EXPECT_EQ(chapterOf(map), 2);
    EXPECT_FALSE(masked());
}

TEST_F(ChapterSceneTest, AChapterWithoutARowEndsTheWaitAndKeepsTheMap) {
    setProgress({3, 2, 4, 2, 1, 0});
    ChapterScene* map = open(2);
    ASSERT_NE(map, nullptr);
    testing_support::LogCapture logs;
    scenes()->showChapterScene(9);
    frames(1);
    EXPECT_TRUE(masked());
    EXPECT_TRUE(logs.contains("chapter 9 has no row"));
    // Posting the timer event by hand runs the page wait to its limit without real time passing.
    // Until then the mask stays up, because a chapter without a row never reports that it is
    // built.
    for (int tick = 0; tick < PageHandshake::kMaxTicks; ++tick)
        engine::NotificationCenter::getInstance()->postNotification(Render::GLOBAL_TIMER_EVENT);
    frames(1);
    EXPECT_FALSE(masked());
    EXPECT_TRUE(showsText(text(PageHandshake::GIVE_UP_TID)));
    EXPECT_EQ(chapterOf(map), 2) << "the map stays as it was";
    EXPECT_EQ(inits.count, 1);
}

TEST_F(ChapterSceneTest, AMissingPictureIsLeftOutAndLogged) {
    // The progress stands at location 2 of chapter 4, the one whose picture is missing, so the
    // test also shows that such a location keeps its label and its marker.
    setProgress({4, 2, 1, 1, 0, 0});
    // Set up before open(), as the messages are logged while the map is being built.
    testing_support::LogCapture logs;
    ChapterScene* map = open(4);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getPicture(), nullptr);
    EXPECT_TRUE(logs.contains("no_such_picture"));
    EXPECT_TRUE(logs.contains("no_such_local"));
    ASSERT_EQ(map->getItems()->count(), 2u);
    EXPECT_EQ(map->getItem(2)->getNameLabel()->getString(), "4-2 Place 2");
    EXPECT_EQ(markedLocations(map), std::vector<int>{2});
}

}  // namespace
