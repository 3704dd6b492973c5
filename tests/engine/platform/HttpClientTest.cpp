/*
 * Checks the HTTP client end to end against a server on the loopback interface, so transfers use
 * real sockets. Requests are handed to the client, transferred in the background, and answered
 * through a callback when the main thread steps a frame. The receiver stores each answer under the
 * request's tag, and tests look answers up by tag because they need not rely on arrival order.
 * Without frames nothing is delivered, so a test calls settle() before it inspects answers. The
 * client is a singleton, rebuilt for each test and also torn down in the middle of some to check
 * shutdown.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Director.h"
#include "engine/platform/HttpClient.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/Wait.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;
using testing_support::LoopbackHttpServer;

namespace {

using Clock = std::chrono::steady_clock;

class Receiver : public Object {
public:
    struct Answer {
        std::string tag;
        // Kept as an untyped address for identity checks only; it must not be dereferenced, as the
        // request may be gone once it is answered.
        const void* request;
        bool succeeded;
        int code;
        std::string body;
        std::string error;
        // Recorded inside the callback, so a test can compare it with its own thread.
        std::thread::id thread;
    };
    // Copies what it needs into an Answer, so the tests can read it after the response and request
    // are gone.
    void onResponse(HttpClient* client, HttpResponse* response) {
        EXPECT_EQ(client, HttpClient::getInstance());
        HttpRequest* request = response->getHttpRequest();
        answers.push_back({request->getTag(), request, response->isSucceed(), response->getResponseCode(),
                           response->getResponseData(), response->getErrorBuffer(), std::this_thread::get_id()});
    }
    // Returns the first answer with the tag, or null if none has arrived. The pointer refers into
    // the vector, so a later answer may invalidate it.
    [[nodiscard]] const Answer* find(const std::string& tag) const {
        for (const Answer& answer : answers)
            if (answer.tag == tag) return &answer;
        return nullptr;
    }
    std::vector<Answer> answers;
};

class HttpClientTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Starts each test with a new client, with no requests pending from an earlier one.
        HttpClient::destroyInstance();
        client = HttpClient::getInstance();
        ASSERT_NE(server.port(), 0);
        receiver = new Receiver();
    }
    void TearDown() override {
        // The client goes before the receiver, so no transfer or pending answer is left when the
        // target is released. The base TearDown comes last because the fixture checks for leaked
        // objects, and the receiver would count as one.
        HttpClient::destroyInstance();
        receiver->release();
        EngineTest::TearDown();
    }

    // Builds and queues a request; a null target means the shared receiver. The timeout is in
    // seconds, and the returned pointer serves the tests only as an identity.
    HttpRequest* send(const std::string& url, const std::string& tag, Object* target = nullptr, double timeout = 0) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setTag(tag);
        request->setTimeout(timeout);
        request->setResponseCallback(target ? target : receiver, httpResponse(&Receiver::onResponse));
        client->send(request);
        return request;
    }
    /// Runs frames (which drain the answers) until nothing is pending; bounded in time.
    void settle(double seconds = 20) {
        testing_support::waitUntil([this] { return client->pendingCount() == 0; },
                                   [] { Director::getInstance()->stepFrames(1); },
                                   std::chrono::milliseconds(static_cast<long>(seconds * 1000)));
        // The wait gives up silently at its limit, so this check is what turns an unanswered
        // request into a failure.
        EXPECT_EQ(client->pendingCount(), 0u) << "requests left unanswered";
    }

    LoopbackHttpServer server;
    HttpClient* client = nullptr;
    Receiver* receiver = nullptr;
};

TEST_F(HttpClientTest, AnswersArriveOnTheMainThreadWithStatusAndBody) {
    // The explicit length of 7 is needed because the data starts with a NUL: built from the bare
    // literal, the string would be empty. The CR, LF and second NUL inside check that the body
    // isn't treated as text.
    const std::string binary("\x00\x01\xff\r\n\x00z", 7);
    server.route("/ok", LoopbackHttpServer::text(200, "hello"));
    server.route("/binary", LoopbackHttpServer::text(200, binary));
    server.route("/empty", LoopbackHttpServer::text(204, ""));
    server.route("/moved", LoopbackHttpServer::redirect("/ok"));
    server.route("/error", LoopbackHttpServer::text(500, "server trouble"));
    struct Case {
        const char* path;
        int code;
        std::string body;
    };
    const Case cases[] = {
        {"/ok", 200, "hello"},
        {"/binary", 200, binary},
        {"/empty", 204, ""},
        {"/moved", 200, "hello"},
        // A failed status is still a completed transfer: the caller sees code and body and decides.
        {"/missing", 404, "no such page"},
        {"/error", 500, "server trouble"},
    };
    std::map<std::string, const void*> requests;
    // The path doubles as the tag, and the map remembers which request object belongs to it.
    for (const Case& c : cases) requests[c.path] = send(server.url(c.path), c.path);
    // Nothing is delivered outside a dispatch, however long the transfers have been done.
    testing_support::waitUntil([&] { return server.served().size() >= 7; }, nullptr, std::chrono::seconds(10),
                               std::chrono::milliseconds(5));
    // The server has seen 7 requests for 6 sends, since "/moved" leads to a second fetch of "/ok".
    // The pause gives the last replies time to reach the client, so an answer delivered too early
    // would show up here.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(receiver->answers.empty());
    settle();

    ASSERT_EQ(receiver->answers.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Receiver::Answer* answer = receiver->find(c.path);
        ASSERT_NE(answer, nullptr);
        EXPECT_TRUE(answer->succeeded) << answer->error;
        EXPECT_EQ(answer->code, c.code);
        EXPECT_EQ(answer->body, c.body);
        // The error text describes a failed transfer, not a bad status, so it stays empty even for
        // 404 and 500.
        EXPECT_EQ(answer->error, "");
        EXPECT_EQ(answer->request, requests[c.path]);
        // The test thread steps the frames in settle(), so the callbacks must have run on it and
        // not on the thread doing the transfer.
        EXPECT_EQ(answer->thread, std::this_thread::get_id());
    }
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetchedEvenAfterARedirect) {
    LogCapture logs;
    server.route("/ok", LoopbackHttpServer::text(200, "hello"));
    // The target uses this server's own port, so following the redirect would connect to a
    // listener that really exists.
    server.route("/to-ftp", LoopbackHttpServer::redirect("ftp://127.0.0.1:" + std::to_string(server.port()) + "/ok"));
    server.route("/to-file", LoopbackHttpServer::redirect("file:///etc/passwd"));
    const std::string port = std::to_string(server.port());
    // These are turned down on the address alone: another scheme, no scheme, a single slash after
    // "http:", no host, or nothing at all.
    const std::string refused[] = {
        "file:///etc/passwd",
        "ftp://127.0.0.1:" + port + "/ok",
        "gopher://127.0.0.1:" + port + "/ok",
        "",
        "127.0.0.1:" + port + "/ok",
        "http:/127.0.0.1:" + port + "/ok",
        "http://",
        "/etc/passwd",
    };
    for (const std::string& url : refused) send(url, "refused " + url);
    send(server.url("/to-ftp"), "redirect to ftp");
    send(server.url("/to-file"), "redirect to file");
    // Schemes compare without regard to case, so this one has to be fetched.
    send("HTTP://127.0.0.1:" + port + "/ok", "upper-case scheme");
    settle();

    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        const Receiver::Answer* answer = receiver->find("refused " + url);
        ASSERT_NE(answer, nullptr);
        EXPECT_FALSE(answer->succeeded);
        // Code 0 means that no HTTP status was ever received.
        EXPECT_EQ(answer->code, 0);
        EXPECT_EQ(answer->body, "");
        EXPECT_NE(answer->error, "");
    }
    // One log line for each refused address, 8 here. The two redirects don't add to it, as their
    // first address was acceptable.
    EXPECT_EQ(logs.count("HttpClient: refused"), static_cast<int>(std::size(refused)));
    for (const char* tag : {"redirect to ftp", "redirect to file"}) {
        SCOPED_TRACE(tag);
        const Receiver::Answer* answer = receiver->find(tag);
        ASSERT_NE(answer, nullptr);
        // The server did answer these with a redirect, so only the outcome and the empty body are
        // checked, not the status code.
        EXPECT_FALSE(answer->succeeded);
        EXPECT_EQ(answer->body, "");
    }
    const Receiver::Answer* upper = receiver->find("upper-case scheme");
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(upper->body, "hello");
    // The refused addresses never reached the network: only the three http requests were made.
    EXPECT_EQ(server.served().size(), 3u);
}

TEST_F(HttpClientTest, SizeRedirectAndTimeLimitsFailTheTransfer) {
    const std::size_t cap = HttpClient::kMaxBodySize;
    LoopbackHttpServer::Reply declared = LoopbackHttpServer::text(200, "");
    declared.head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(cap + 1) + "\r\nConnection: close\r\n";
    // One byte over the cap is the smallest body that must fail; "exact" below sends the cap
    // itself, the largest that must pass.
    declared.fillerBytes = cap + 1;
    LoopbackHttpServer::Reply streamed;
    streamed.head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";  // no length: the body ends at close
    // With no declared length the client can't know the size in advance, so the limit has to be
    // enforced while bytes arrive.
    streamed.fillerBytes = cap + 1;
    LoopbackHttpServer::Reply exact = streamed;
    exact.fillerBytes = cap;
    LoopbackHttpServer::Reply silent;
    // A held reply keeps its transfer open, so only a time limit or a shutdown ends it.
    silent.hold = true;
    server.route("/declared-too-big", declared);
    server.route("/streamed-too-big", streamed);
    server.route("/exactly-the-cap", exact);
    server.route("/loop", LoopbackHttpServer::redirect("/loop"));
    server.route("/silent", silent);

    send(server.url("/declared-too-big"), "declared");
    send(server.url("/streamed-too-big"), "streamed");
    send(server.url("/exactly-the-cap"), "exact");
    send(server.url("/loop"), "loop");
    // The short limit of 0.3 s makes this transfer fail quickly; the others are sent with 0.
    send(server.url("/silent"), "silent", nullptr, 0.3);
    settle();

    struct Case {
        const char* tag;
        bool succeeded;
        std::size_t bodySize;
    };
    const Case cases[] = {
        {"declared", false, 0}, {"streamed", false, 0}, {"exact", true, cap}, {"loop", false, 0}, {"silent", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const Receiver::Answer* answer = receiver->find(c.tag);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->succeeded, c.succeeded) << answer->error;
        // A failed transfer hands over no partial body: "streamed" reports 0 bytes although data
        // had already arrived.
        EXPECT_EQ(answer->body.size(), c.bodySize);
        // Error text and success exclude each other: a success has none and a failure must give
        // one.
        EXPECT_EQ(answer->error.empty(), c.succeeded);
    }
    EXPECT_NE(receiver->find("streamed")->error.find("larger than"), std::string::npos);
    int loops = 0;
    for (const std::string& path : server.served()) loops += path == "/loop";
    // The first request plus one for each redirect followed; the answer after that is not followed
    // any more.
    EXPECT_EQ(loops, HttpClient::kMaxRedirects + 1);
}

TEST_F(HttpClientTest, TheAnswerOfADestroyedTargetIsDropped) {
    server.route("/ok", LoopbackHttpServer::text(200, "hello"));
    // The callback doesn't keep its target alive, so the release below, dropping the only
    // reference, destroys this object while its request is still pending.
    auto* leaving = new Receiver();
    send(server.url("/ok"), "to the leaving target", leaving);
    send(server.url("/ok"), "to the staying target");
    // A request without a callback must still be settled, or the pending count would never get
    // back to 0.
    HttpRequest* noTarget = HttpRequest::create();
    noTarget->setUrl(server.url("/ok"));
    client->send(noTarget);
    leaving->release();  // the screen closes while its request is pending
    settle();
    ASSERT_EQ(receiver->answers.size(), 1u);
    EXPECT_EQ(receiver->answers[0].tag, "to the staying target");
    // The client let go of every request: the fixture's leak check sees none left alive.
}

TEST_F(HttpClientTest, ShutdownAbortsTheTransferInProgressAndDropsTheRest) {
    LoopbackHttpServer::Reply silent;
    silent.hold = true;
    server.route("/silent", silent);
    server.route("/ok", LoopbackHttpServer::text(200, "hello"));
    // The 30 s limit is long on purpose: if shutdown waited for the transfer, the 5 s bound below
    // would fail.
    send(server.url("/silent"), "in progress", nullptr, 30);
    send(server.url("/ok"), "queued");
    send("ftp://127.0.0.1/x", "refused");
    testing_support::waitUntil([&] { return !server.served().empty(); }, nullptr, std::chrono::seconds(10),
                               std::chrono::milliseconds(5));
    // No frame has run, so nothing has been delivered. The refused request counts too, because its
    // refusal is handed over as an answer like the others.
    ASSERT_EQ(client->pendingCount(), 3u);

    const auto before = Clock::now();
    HttpClient::destroyInstance();
    // Bounded well below the 30 s limit of the transfer: the worker does not wait it out.
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(5));
    Director::getInstance()->stepFrames(2);  // the removed frame hook is not run
    // Neither the aborted, the queued nor the refused request is answered, not even with a
    // failure.
    EXPECT_TRUE(receiver->answers.empty());

    // A new client works as the first did.
    client = HttpClient::getInstance();
    send(server.url("/ok"), "after restart");
    settle();
    ASSERT_EQ(receiver->answers.size(), 1u);
    EXPECT_EQ(receiver->answers[0].body, "hello");
}

TEST_F(HttpClientTest, TheUserObjectLivesUntilTheRequestIsSettled) {
    // A fetcher that keeps itself alive through its request: gone once answered, and gone
    // too when the client shuts down first (no answer, no leak).
    server.route("/ok", LoopbackHttpServer::text(200, "hello"));
    LoopbackHttpServer::Reply silent;
    silent.hold = true;
    server.route("/silent", silent);
    class Fetcher : public Object {
    public:
        explicit Fetcher(int& answers) : m_answers(answers) {}
        void onResponse(HttpClient*, HttpResponse*) { ++m_answers; }

    private:
        int& m_answers;
    };
    struct Case {
        const char* path;
        bool shutDownFirst;
        int answers;
    };
    for (const Case c : {Case{"/ok", false, 1}, Case{"/silent", true, 0}}) {
        SCOPED_TRACE(c.path);
        int answers = 0;
        auto* fetcher = new Fetcher(answers);
        // Observes the fetcher without keeping it alive, so the test can see when the last
        // reference goes.
        WeakRef<Fetcher> watch(fetcher);
        HttpRequest* request = HttpRequest::create();
        request->setUrl(server.url(c.path));
        request->setTimeout(30);
        request->setResponseCallback(fetcher, httpResponse(&Fetcher::onResponse));
        // This is the reference that counts: the callback target isn't retained, but the user
        // object is, until the request is let go.
        request->setUserObject(fetcher);
        client->send(request);
        fetcher->release();  // only the request keeps it now
        endFrame();
        ASSERT_FALSE(watch.expired());
        if (c.shutDownFirst) {
            testing_support::waitUntil([&] { return !server.served().empty(); }, nullptr, std::chrono::seconds(10),
                                       std::chrono::milliseconds(5));
            HttpClient::destroyInstance();
            client = HttpClient::getInstance();
        } else {
            settle();
        }
        // Ends the frame so that references held until then are dropped before the check below.
        endFrame();
        EXPECT_TRUE(watch.expired());
        // One answer for the completed request, none for the one cut off by shutdown; the object
        // is gone in both cases.
        EXPECT_EQ(answers, c.answers);
    }
}

TEST_F(HttpClientTest, ACallbackMaySendTheNextRequest) {
    server.route("/first", LoopbackHttpServer::text(200, "1"));
    server.route("/second", LoopbackHttpServer::text(200, "2"));
    class Chain : public Object {
    public:
        void onFirst(HttpClient* http, HttpResponse*) {
            HttpRequest* next = HttpRequest::create();
            next->setUrl(secondUrl);
            next->setResponseCallback(this, httpResponse(&Chain::onSecond));
            // Sent from inside the first answer's dispatch, so the client has to accept new
            // requests while it is delivering.
            http->send(next);
        }
        void onSecond(HttpClient*, HttpResponse* response) { secondBody = response->getResponseData(); }
        std::string secondUrl;
        std::string secondBody;
    };
    auto* chain = new Chain();
    chain->secondUrl = server.url("/second");
    HttpRequest* first = HttpRequest::create();
    first->setUrl(server.url("/first"));
    first->setResponseCallback(chain, httpResponse(&Chain::onFirst));
    client->send(first);
    // A single settle() covers both requests: the second is queued during the frame that answers
    // the first, so the wait sees it pending when it next looks.
    settle();
    EXPECT_EQ(chain->secondBody, "2");
    chain->release();
}

}  // namespace
