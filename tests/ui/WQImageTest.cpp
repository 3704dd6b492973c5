/*
 * Exercises plain and nine-slice images whose name may mean a sheet frame, a file under the asset
 * root or a web address. Addresses are served by a loopback server: an image first shows a
 * placeholder, settle() steps frames until the HTTP client has nothing pending, and the test then
 * inspects the picture and the cache file. The HTTP client, cache folder, frame cache and asset
 * root are shared state, so set-up clears the first two and a test that moves the root puts it
 * back. Images that must survive settle() are attached to a parent or retained, since frames pass
 * meanwhile.
 */
#include "support/Wait.h"
#include "ui/WQImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "support/LoopbackHttpServer.h"
#include "support/SceneFixture.h"
#include "ui/ImageDownloader.h"
#include "ui/OldTextureChanger.h"
#include "ui/UiTestSheet.h"
#include "ui/WQLayer.h"
#include "ui/WQScale9Image.h"

using engine::Point;
using engine::SceneDriver;
using engine::Size;
using testing_support::LogCapture;
using testing_support::SceneTest;

namespace {

// Reference counted: the fixture creates it with new and gives up that reference with release() in
// TearDown.
class TapCounter : public engine::Object {
public:
    void onTap(engine::Object* argument) {
        ++taps;
        lastArgument = argument;
    }
    int taps = 0;
    // Starts as a non-null marker that is never dereferenced, so finding null later proves the
    // callback ran and passed null.
    engine::Object* lastArgument = reinterpret_cast<engine::Object*>(1);
};

// Gives every pixel the same colour, so a sample anywhere in the picture should read back as {0,
// 0, 255, 255}.
unsigned int opaqueBlue(int, int) { return 0xff0000ffu; }

class WQImageTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::HttpClient::destroyInstance();
        // Without an empty cache folder, a picture left by an earlier test could be found at once,
        // and the checks on waiting and on the number of requests would no longer hold.
        std::filesystem::remove_all(ImageDownloader::cacheFolderPath());
        ui_testing::loadTestSheet();
        scene = runScene();
        ASSERT_NE(server.port(), 0);
        // A 200 x 100 picture the server hands out.
        const std::string file = writablePath("served.png");
        ASSERT_TRUE(writePng(file, 200, 100, opaqueBlue));
        // Keeps the encoded bytes of the PNG, which the tests hand to server.route as the response
        // body.
        ASSERT_TRUE(engine::FileUtils::getInstance()->getFileData(file, picture));
        counter = new TapCounter();
    }
    void TearDown() override {
        // A test may finish with a download still out, as ANameChoosesFrameFileOrAddress does, so
        // the client goes before the counter and the scene.
        engine::HttpClient::destroyInstance();
        counter->release();
        SceneTest::TearDown();
    }
    // Steps one frame at a time until no request is pending, for at most 20 seconds. The assertion
    // reports a timeout, but a fatal failure in a helper only leaves the helper, so the calling
    // test carries on.
    static void settle() {
        testing_support::waitUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; },
                                   [] { engine::Director::getInstance()->stepFrames(1); }, std::chrono::seconds(20));
        ASSERT_EQ(engine::HttpClient::getInstance()->pendingCount(), 0u);
    }
    /// True when the image shows the frame of that name.
    static bool shows(const WQImage* image, const std::string& frame) {
        // Looks the frame up by its full name, so callers must include the extension.
        return image->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
    }

    engine::Scene* scene = nullptr;
    testing_support::LoopbackHttpServer server;
    std::string picture;
    TapCounter* counter = nullptr;
};

TEST(ImageNames, PngIsAppendedOnlyToNamesWithoutADot) {
    struct Case {
        const char* name;
        const char* completed;
    };
    const Case cases[] = {
        {"btn_fanhui", "btn_fanhui.png"},
        {"btn_fanhui.png", "btn_fanhui.png"},
        {"ui/logo.png", "ui/logo.png"},
        {"face.jpg", "face.jpg"},
        {"", ".png"},
    };
    for (const Case& c : cases) {
        // A temporary can only return its completed name, while the named string below is also
        // rewritten in place.
        EXPECT_EQ(OldTextureChanger::GetImageChangeTexture(std::string(c.name)), c.completed) << c.name;
        std::string inPlace = c.name;
        EXPECT_EQ(OldTextureChanger::GetImageChangeTexture(inPlace), c.completed);
        EXPECT_EQ(inPlace, c.completed);
    }
    EXPECT_EQ(OldTextureChanger::getTextName("btn_ok"), "");
    EXPECT_EQ(OldTextureChanger::getRealTextureName("btn_ok"), "btn_ok");
}

// A ".." counts only as a whole path segment, so "ui/..logo.png" passes while "ui/.." is refused.
// Backslashes act as separators too, and a leading separator of either kind makes the path
// absolute.
TEST(ImageNames, FilePathsStayUnderTheAssetRoot) {
    struct Case {
        const char* path;
        bool allowed;
    };
    const Case cases[] = {
        {"ui/logo.png", true},  {"ui/..logo.png", true},        {"ui/./logo.png", true},
        {"/etc/passwd", false}, {"../outside.png", false},      {"ui/../../outside.png", false},
        {"ui/..", false},       {"ui\\..\\outside.png", false}, {"\\server\\share.png", false},
    };
    LogCapture logs;
    for (const Case& c : cases) EXPECT_EQ(OldTextureChanger::isAssetPathAllowed(c.path), c.allowed) << c.path;
    // Six of the nine paths are refused, and each refusal logs once.
    EXPECT_EQ(logs.count("refused picture file"), 6);
    // The explicit length of 17 keeps the bytes after the embedded NUL. A check that stopped there
    // would see only "ui/a" and miss the climb behind it.
    EXPECT_FALSE(OldTextureChanger::isAssetPathAllowed(std::string("ui/a\0/../../x.png", 17)));
}

TEST_F(WQImageTest, ANameChoosesFrameFileOrAddress) {
    WQImage* frame = WQImage::create("uitest_icon");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(shows(frame, "uitest_icon.png"));
    EXPECT_EQ(frame->getContentSize(), (Size{90, 90}));
    // Half of 90 is 45, so the centre is 45 from the left and 960 - 45 = 915 from the bottom.
    EXPECT_EQ(frame->getPosition(), (Point{45, 915}));

    // A file under the asset root.
    auto* files = engine::FileUtils::getInstance();
    // The root belongs to the shared FileUtils instance, so it is saved here and restored once the
    // file lookups are done.
    const std::string root = files->getAssetRoot();
    files->setAssetRoot(files->getWritablePath() + "assets");
    std::filesystem::create_directories(files->getWritablePath() + "assets/ui");
    ASSERT_TRUE(writePng(files->getWritablePath() + "assets/ui/logo.png", 120, 80, opaqueBlue));
    WQImage* file = WQImage::create("ui/logo.png");
    {
        LogCapture logs;
        // From assets/ui, two steps up reach the folder holding the served.png written in SetUp,
        // so null here comes from the refusal and not from an absent file.
        EXPECT_EQ(WQImage::create("ui/../../served.png"), nullptr);
        EXPECT_EQ(WQImage::create(files->getWritablePath() + "served.png"), nullptr);  // absolute
        EXPECT_EQ(logs.count("refused picture file"), 2);
        EXPECT_EQ(WQImage::create("ui/missing.png"), nullptr);
        EXPECT_EQ(WQImage::create("uitest_missing"), nullptr);
    }
    // Restored before the fatal check on `file`, which would otherwise leave the test with the
    // root still moved.
    files->setAssetRoot(root);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getContentSize(), (Size{120, 80}));
    EXPECT_EQ(file->getxas3(), 0);
    EXPECT_EQ(file->getyas3(), 0);

    // An address: the placeholder, then the download.
    server.route("/face.png", picture);
    WQImage* web = WQImage::create(server.url("/face.png"));
    ASSERT_NE(web, nullptr);
    // No frame has been stepped since creation, so the placeholder must be there from the start.
    EXPECT_TRUE(shows(web, WQImage::PLACEHOLDER_FRAME));
    EXPECT_TRUE(web->isWaitingForDownload());

    // The empty and frame-object forms are not placed.
    WQImage* empty = WQImage::createEmpty();
    EXPECT_EQ(empty->getPosition(), (Point{0, 0}));
    WQImage* fromFrame =
        WQImage::createWithSpriteFrame(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("uitest_bar.png"));
    ASSERT_NE(fromFrame, nullptr);
    // Had this 60 x 30 frame been placed at the top left, its centre would be (30, 945).
    EXPECT_EQ(fromFrame->getPosition(), (Point{0, 0}));
    EXPECT_EQ(WQImage::createWithSpriteFrame(nullptr), nullptr);
}

TEST_F(WQImageTest, ADownloadedPictureTakesThePlaceholdersBoxAndIsCachedOnce) {
    server.route("/faces/a.png?v=3", picture);
    // The query is part of the address, and the same full string is used for the request and for
    // the cache path.
    const std::string url = server.url("/faces/a.png?v=3");
    WQLayer* panel = WQLayer::create();
    scene->addChild(panel);
    WQImage* first = WQImage::create(url);
    panel->addChild(first);
    // Placed while still showing the placeholder; the finished download must keep this corner.
    first->setxas3(100);
    first->setyas3(100);
    settle();
    EXPECT_FALSE(first->isWaitingForDownload());
    ASSERT_NE(first->getTexture(), nullptr);
    EXPECT_EQ(first->getTexture()->getContentSize(), (Size{200, 100}));
    EXPECT_EQ(first->getContentSize(), (Size{90, 90}));  // drawn in the placeholder's box
    EXPECT_EQ(first->getxas3(), 100);
    EXPECT_TRUE(std::filesystem::exists(ImageDownloader::cachePathFor(url)));
    // The picture shows where the placeholder was.
    EXPECT_TRUE(testing_support::near(pixelAtDesign(SceneDriver::fromTopLeft(110, 110)), {0, 0, 255, 255}));
    EXPECT_TRUE(testing_support::near(pixelAtDesign(SceneDriver::fromTopLeft(185, 185)), {0, 0, 255, 255}));

    // The second picture is there at once, at the same size, without a request.
    WQImage* second = WQImage::create(url);
    EXPECT_FALSE(second->isWaitingForDownload());
    // The same texture object is shared, and the single served request below confirms that nothing
    // was fetched again.
    EXPECT_EQ(second->getTexture(), first->getTexture());
    EXPECT_EQ(second->getContentSize(), (Size{90, 90}));
    EXPECT_EQ(server.served().size(), 1u);
}

TEST_F(WQImageTest, WithoutThePlaceholderFrameAPictureArrivesAtItsOwnSize) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(WQImage::PLACEHOLDER_FRAME);
    server.route("/own.png", picture);
    WQImage* image = WQImage::create(server.url("/own.png"));
    ASSERT_NE(image, nullptr);
    scene->addChild(image);
    // With no placeholder there is no box to fill, so the size stays zero until the download
    // supplies 200 x 100.
    EXPECT_EQ(image->getContentSize(), (Size{0, 0}));
    settle();
    EXPECT_EQ(image->getContentSize(), (Size{200, 100}));
}

TEST_F(WQImageTest, APictureThatLeftTheStageKeepsItsPlaceholderButTheCacheFills) {
    server.route("/late.png", picture);
    const std::string url = server.url("/late.png");
    WQImage* image = WQImage::create(url);
    // The extra reference keeps the image alive after its parent lets go, so it can still be
    // examined once the download ends.
    image->retain();
    scene->addChild(image);
    image->removeFromParent();
    // Leaving the stage ends the image's wait at once, but not the download, which still writes
    // the cache file.
    EXPECT_FALSE(image->isWaitingForDownload());
    settle();
    EXPECT_TRUE(shows(image, WQImage::PLACEHOLDER_FRAME));
    image->release();
    EXPECT_TRUE(std::filesystem::exists(ImageDownloader::cachePathFor(url)));
    WQImage* later = WQImage::create(url);
    EXPECT_FALSE(later->isWaitingForDownload());
    EXPECT_EQ(later->getTexture()->getContentSize(), (Size{200, 100}));
}

TEST_F(WQImageTest, AFailedOrRefusedDownloadKeepsThePlaceholder) {
    server.route("/bad.png", "this is no picture");
    LogCapture logs;
    WQImage* missing = WQImage::create(server.url("/missing.png"));  // 404
    WQImage* notAPicture = WQImage::create(server.url("/bad.png"));
    // The scheme is refused at creation, so this image never waits; the other two fail only after
    // the server has answered.
    WQImage* refused = WQImage::create("ftp://127.0.0.1/http.png");
    ASSERT_TRUE(missing && notAPicture && refused);
    for (WQImage* image : {missing, notAPicture, refused}) scene->addChild(image);  // kept across frames
    EXPECT_FALSE(refused->isWaitingForDownload());
    settle();
    for (WQImage* image : {missing, notAPicture, refused}) EXPECT_TRUE(shows(image, WQImage::PLACEHOLDER_FRAME));
    EXPECT_FALSE(std::filesystem::exists(ImageDownloader::cachePathFor(server.url("/missing.png"))));
    // A body that is no picture is not kept: the next request fetches it again.
    EXPECT_TRUE(logs.contains("is not a picture; removed"));
    EXPECT_FALSE(std::filesystem::exists(ImageDownloader::cachePathFor(server.url("/bad.png"))));
}

TEST_F(WQImageTest, AnyTouchThatBeginsAndEndsOnThePictureIsATap) {
    WQLayer* panel = WQLayer::create();
    scene->addChild(panel);
    WQImage* icon = WQImage::create("uitest_icon");
    panel->addChild(icon);
    icon->setxas3(100);
    icon->setyas3(100);  // as3 100..190 both ways
    icon->addTargetWithActionForControlEvents(counter, engine::callfuncO(&TapCounter::onTap));
    EXPECT_EQ(icon->getTouchPriority(), -1);
    struct Case {
        const char* what;
        Point start, via, end;
        int taps;
    };
    // The picture spans 100..190 both ways, and only the first and last points decide. Sliding out
    // to x = 310 and back to 180 still counts, whereas ending at 195 or beginning at 95, five
    // points outside, does not.
    const Case cases[] = {
        {"in place", {140, 140}, {140, 140}, {140, 140}, 1},
        {"slides 200 points and comes back", {110, 110}, {310, 110}, {180, 180}, 1},
        {"ends off the picture", {140, 140}, {140, 140}, {195, 140}, 0},
        {"begins off the picture", {95, 140}, {140, 140}, {140, 140}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        counter->taps = 0;
        const int id = SceneDriver::beginTouch(SceneDriver::fromTopLeft(c.start.x, c.start.y));
        SceneDriver::moveTouch(id, SceneDriver::fromTopLeft(c.via.x, c.via.y));
        SceneDriver::endTouch(id, SceneDriver::fromTopLeft(c.end.x, c.end.y));
        EXPECT_EQ(counter->taps, c.taps);
    }
    // The callback gets null rather than the image, so a handler shared by several pictures can't
    // tell them apart by its argument.
    EXPECT_EQ(counter->lastArgument, nullptr);

    // Never swallowing: the panel behind still hears of the touch.
    panel->SetRealSize({640, 960});
    panel->addTargetWithActionForControlEvents(counter, engine::callfuncO(&TapCounter::onTap));
    counter->taps = 0;
    SceneDriver::tapTopLeft(140, 140);
    // One tap comes from the icon and one from the panel behind it, both counted by the same
    // object.
    EXPECT_EQ(counter->taps, 2);

    // Hidden up its chain or without its callback: no tap.
    panel->removeTargetWithActionForControlEvents();
    counter->taps = 0;
    panel->setVisible(false);
    SceneDriver::tapTopLeft(140, 140);
    panel->setVisible(true);
    icon->removeTargetWithActionForControlEvents();
    // Removing the callback also turns touch handling off.
    EXPECT_FALSE(icon->isTouchEnabled());
    SceneDriver::tapTopLeft(140, 140);
    EXPECT_EQ(counter->taps, 0);
}

TEST_F(WQImageTest, ChangingThePictureAndItsSize) {
    WQImage* image = WQImage::create("uitest_icon");
    EXPECT_TRUE(image->changeImage("uitest_bar"));
    EXPECT_TRUE(shows(image, "uitest_bar.png"));
    // A successful change adopts the new picture's size, here from 90 x 90 to 60 x 30.
    EXPECT_EQ(image->getContentSize(), (Size{60, 30}));
    {
        LogCapture logs;
        // An unknown name and a refused path both return false and leave the current picture
        // showing.
        EXPECT_FALSE(image->changeImage("uitest_missing"));
        EXPECT_FALSE(image->changeImage("../x/y.png"));
    }
    EXPECT_TRUE(shows(image, "uitest_bar.png"));
    image->setwidth(80);
    image->setheight(50);
    EXPECT_EQ(image->getContentSize(), (Size{80, 50}));
    image->setalpha(0.5f);
    // 0.5 x 255 is 127.5, and the fraction is dropped.
    EXPECT_EQ(image->getOpacity(), 127);
    // The rectangle starts at the centre less half the size: 40 across and 25 down for 80 x 50.
    EXPECT_EQ(image->getRect(), (engine::Rect{image->getPositionX() - 40, image->getPositionY() - 25, 80, 50}));
}

TEST_F(WQImageTest, NineSlicesComeFromTheSameThreeSourcesAndAreNotPlaced) {
    WQScale9Image* frame = WQScale9Image::createScaleImage("uitest_panel", 500, 120);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getContentSize(), (Size{500, 120}));
    // The original size is that of the source picture, while the content size is the one asked
    // for.
    EXPECT_EQ(frame->getOriginalSize(), (Size{400, 300}));
    EXPECT_EQ(frame->getPosition(), (Point{0, 0}));
    frame->setxas3(20);
    frame->setyas3(30);
    // The centre lies at 20 + 500 / 2 = 270 across and 960 - 30 - 120 / 2 = 870 up.
    EXPECT_EQ(frame->getPosition(), (Point{270, 870}));
    EXPECT_EQ(frame->getxas3(), 20);
    EXPECT_EQ(frame->getyas3(), 30);
    scene->addChild(frame);
    EXPECT_TRUE(frame->isPtInRange(SceneDriver::fromTopLeft(20, 30)));
    // The far corner, 20 + 500 and 30 + 120, still counts as inside; one point further right does
    // not.
    EXPECT_TRUE(frame->isPtInRange(SceneDriver::fromTopLeft(520, 150)));
    EXPECT_FALSE(frame->isPtInRange(SceneDriver::fromTopLeft(521, 150)));

    {
        LogCapture logs;
        EXPECT_EQ(WQScale9Image::createScaleImage("uitest_missing", 10, 10), nullptr);
        EXPECT_EQ(WQScale9Image::createScaleImage("/etc/hosts", 10, 10), nullptr);
    }

    server.route("/frame.png", picture);
    WQScale9Image* web = WQScale9Image::createScaleImage(server.url("/frame.png"), 300, 40);
    ASSERT_NE(web, nullptr);
    EXPECT_TRUE(web->isWaitingForDownload());
    // A second image waits on the same address but is neither retained nor attached, so the end of
    // the frame destroys it. The download must then finish without touching it and still reach
    // `web`.
    WQScale9Image* dropped = WQScale9Image::createScaleImage(server.url("/frame.png"), 30, 30);
    ASSERT_NE(dropped, nullptr);
    web->retain();
    endFrame();  // `dropped` is destroyed while its download is out
    settle();
    EXPECT_FALSE(web->isWaitingForDownload());
    EXPECT_EQ(web->getOriginalSize(), (Size{200, 100}));
    // Unlike the picture's own 200 x 100, the requested size survives the arrival of the download.
    EXPECT_EQ(web->getContentSize(), (Size{300, 40}));
    web->release();
}

}  // namespace
