/*
 * Runs picture downloads against a small HTTP server on the loopback interface and checks what
 * reaches the cache folder and the callback. A fetch of a picture not yet cached only starts a
 * request; settle then steps the director's frames until the client has none pending, and the
 * answer arrives during those frames. The server's list of served requests tells a cache hit from
 * a second download. SetUp drops the shared HTTP client and empties the cache folder, so no test
 * meets another's requests or files.
 */
#include "support/Wait.h"
#include "ui/ImageDownloader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Value.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Md5.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

using testing_support::EngineTest;
using testing_support::LogCapture;
using testing_support::LoopbackHttpServer;

namespace {

class PathCollector : public engine::Object {
public:
    // An argument that is no string is recorded under a marker text, so a wrong type shows up as a
    // failed comparison of paths and not as a null access.
    void onLoaded(engine::Object* path) {
        auto* text = engine::as<engine::String>(path);
        paths.push_back(text ? text->getString() : "<not a string>");
    }
    std::vector<std::string> paths;
};

std::string readFile(const std::string& path) {
    std::string data;
    engine::FileUtils::getInstance()->getFileData(path, data);
    return data;
}

class ImageDownloaderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The client goes before the folder is emptied, so that a request left from an earlier
        // test can't write into the fresh cache. The next getInstance starts with a new client.
        engine::HttpClient::destroyInstance();
        std::filesystem::remove_all(ImageDownloader::cacheFolderPath());
        ASSERT_NE(server.port(), 0);
        collector = new PathCollector();
    }
    void TearDown() override {
        // The client goes first: a request still out holds the collector as its target, and must
        // not answer once the collector is released.
        engine::HttpClient::destroyInstance();
        collector->release();
        EngineTest::TearDown();
    }
    /// Runs frames until no request is out; bounded in time.
    static void settle() {
        testing_support::waitUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; },
                                   [] { engine::Director::getInstance()->stepFrames(1); }, std::chrono::seconds(20));
        // A fatal assertion leaves only this function, not the calling test. After a timeout the
        // test goes on and its own expectations fail as well.
        ASSERT_EQ(engine::HttpClient::getInstance()->pendingCount(), 0u);
    }
    bool fetch(const std::string& url) {
        // The result tells whether the request was accepted, not whether a picture came. Nothing
        // here keeps the downloader; while a request is out, that request keeps it alive.
        return ImageDownloader::create()->SendHttpRequest(url, collector, engine::callfuncO(&PathCollector::onLoaded));
    }

    LoopbackHttpServer server;
    PathCollector* collector = nullptr;
};

TEST(ImageDownloaderNames, CacheNamesAreAHashOfTheWholeAddress) {
    struct Case {
        const char* url;
        const char* extension;
    };
    // The hash covers the address exactly as given, with its query, fragment and letter case. The
    // extension is found apart from that: it is read before any ? or #, put in lower case, so
    // A.JPG gives .jpg, and left out when it is not a picture's, as with .exe. Nothing else of the
    // address gets into the file name, so ../ can't lead out of the cache folder.
    const Case cases[] = {
        {"http://img.example/u/a.png?v=2", ".png"},
        {"https://img.example/u/A.JPG", ".jpg"},
        {"http://img.example/u/a.jpeg#top", ".jpeg"},
        {"http://img.example/u/tool.exe", ""},
        {"http://img.example/u.png/face", ""},  // a dot in a folder is no extension
        {"http://img.example/", ""},
        {"http://img.example", ""},
        {"http://img.example/../../etc/passwd", ""},
        {"http://img.example/a.png%2F..%2Fx.sh", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(ImageDownloader::cacheFileName(c.url), engine::Md5::hexDigest(c.url) + c.extension);
    }
    // Addresses that end alike no longer share one file.
    EXPECT_NE(ImageDownloader::cacheFileName("http://a.example/x/face.png"),
              ImageDownloader::cacheFileName("http://b.example/y/face.png"));
}

TEST(ImageDownloaderNames, OnlyHttpAndHttpsAreFetchable) {
    struct Case {
        const char* url;
        bool fetchable;
    };
    const Case cases[] = {
        {"http://127.0.0.1/a.png", true},
        {"HTTPS://img.example/a.png", true},
        {"ftp://img.example/a.png", false},
        {"file:///etc/passwd", false},
        {"http://", false},
        {"ui/http_face.png", false},
        {"httpx://img.example", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(ImageDownloader::isFetchableUrl(c.url), c.fetchable);
    }
}

TEST_F(ImageDownloaderTest, APictureIsFetchedOnceThenServedFromTheCache) {
    // The length is given because the zero byte in the middle would end a C string. The 22 bytes
    // are the 21 written out plus the literal's closing zero, and all must reach the cache file.
    const std::string body("\x89PNG\r\n\x1a\n-bytes-\x00-kept", 22);
    server.route("/face/a.png?v=1", body);
    const std::string url = server.url("/face/a.png?v=1");
    const std::string expected = ImageDownloader::cacheFolderPath() + engine::Md5::hexDigest(url) + ".png";

    ASSERT_TRUE(fetch(url));
    EXPECT_TRUE(collector->paths.empty());  // answered later, on the main thread
    settle();
    ASSERT_EQ(collector->paths, std::vector<std::string>{expected});
    EXPECT_EQ(readFile(expected), body);

    // The second request is answered inside the call, without the network.
    ASSERT_TRUE(fetch(url));
    EXPECT_EQ(collector->paths.size(), 2u);
    EXPECT_EQ(collector->paths.back(), expected);
    EXPECT_EQ(server.served().size(), 1u);
}

TEST_F(ImageDownloaderTest, AFailedStatusOrAnEmptyBodyCachesNothing) {
    server.route("/gone.png", "gone", 404);
    server.route("/broken.png", "trouble", 500);
    server.route("/empty.png", "", 200);
    LogCapture logs;
    for (const char* path : {"/gone.png", "/broken.png", "/empty.png"}) ASSERT_TRUE(fetch(server.url(path)));
    settle();
    EXPECT_TRUE(collector->paths.empty());
    // A request is logged as completed whatever its outcome, so all three are counted although
    // none reaches the collector. The empty body is turned down even with status 200.
    EXPECT_EQ(logs.count("GET IMAGE completed"), 3);
    EXPECT_TRUE(logs.contains("response code: 404"));
    EXPECT_TRUE(logs.contains("response code: 500"));
    for (const char* path : {"/gone.png", "/broken.png", "/empty.png"})
        EXPECT_FALSE(std::filesystem::exists(ImageDownloader::cachePathFor(server.url(path)))) << path;
    // Nothing was cached, so asking again goes to the network again.
    ASSERT_TRUE(fetch(server.url("/gone.png")));
    settle();
    // Three first requests and the repeated one make 4; a cached failure would have left it at 3.
    EXPECT_EQ(server.served().size(), 4u);
}

TEST_F(ImageDownloaderTest, ARefusedSchemeIsNeitherFetchedNorReported) {
    LogCapture logs;
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/a.png", "ui/http_face.png"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(fetch(url));
    }
    EXPECT_EQ(logs.count("only http and https pictures are fetched"), 3);
    EXPECT_EQ(engine::HttpClient::getInstance()->pendingCount(), 0u);
    EXPECT_TRUE(collector->paths.empty());
}

TEST_F(ImageDownloaderTest, ARequestWhoseRequesterLeftStillFillsTheCache) {
    server.route("/late.png", "late picture");
    const std::string url = server.url("/late.png");
    auto* leaving = new PathCollector();
    ImageDownloader* downloader = ImageDownloader::create();
    ASSERT_TRUE(downloader->SendHttpRequest(url, leaving, engine::callfuncO(&PathCollector::onLoaded)));
    // Has to come before endFrame: until then the plain downloader pointer is still good,
    // afterwards only the request keeps the object.
    downloader->clearCallback();  // the picture left the stage
    leaving->release();
    endFrame();  // nobody holds the downloader but its request
    settle();
    EXPECT_EQ(readFile(ImageDownloader::cachePathFor(url)), "late picture");
}

TEST_F(ImageDownloaderTest, TheAnswerToADestroyedTargetIsDropped) {
    server.route("/face.png", "face");
    auto* leaving = new PathCollector();
    ASSERT_TRUE(ImageDownloader::create()->SendHttpRequest(server.url("/face.png"), leaving,
                                                           engine::callfuncO(&PathCollector::onLoaded)));
    // Unlike the test above, nobody calls clearCallback, so the downloader itself has to notice
    // that its target is gone. The picture is still cached.
    leaving->release();
    settle();  // would crash (or trip the sanitizer) if the dead target were called
    EXPECT_TRUE(std::filesystem::exists(ImageDownloader::cachePathFor(server.url("/face.png"))));
}

}  // namespace
