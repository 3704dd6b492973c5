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

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

using Clock = std::chrono::steady_clock;

/// A tiny HTTP/1.1 server on 127.0.0.1 (port 0) answering from a table of canned replies, one
/// connection at a time. Every wait is bounded; the destructor stops and joins it.
class LoopbackHttpServer {
public:
    struct Reply {
        std::string head;             // status line and headers, without the blank line
        std::string body;             // sent after the head
        std::size_t fillerBytes = 0;  // then this many 'x' bytes, streamed
        bool hold = false;            // answer nothing; keep the connection open for a while
    };

    LoopbackHttpServer() {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listener, 16) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }

    ~LoopbackHttpServer() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_listener >= 0) ::close(m_listener);
    }

    void route(const std::string& path, Reply reply) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_routes[path] = std::move(reply);
    }
    [[nodiscard]] std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    [[nodiscard]] int port() const { return m_port; }
    /// The paths requested so far, in order.
    [[nodiscard]] std::vector<std::string> served() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_served;
    }

    static Reply text(int status, const std::string& body, const std::string& extraHeaders = "") {
        Reply reply;
        reply.head = "HTTP/1.1 " + std::to_string(status) +
                     " Status\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extraHeaders +
                     "Connection: close\r\n";
        reply.body = body;
        return reply;
    }
    static Reply redirect(const std::string& location) { return text(302, "", "Location: " + location + "\r\n"); }

private:
    void serve() {
        while (!m_stop) {
            pollfd waiting{m_listener, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0) continue;
            const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            answer(connection);
            ::close(connection);
        }
    }

    void answer(int connection) {
        std::string request;
        const auto deadline = Clock::now() + std::chrono::seconds(3);
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 && Clock::now() < deadline) {
            pollfd readable{connection, POLLIN, 0};
            if (::poll(&readable, 1, 50) <= 0) continue;
            char buffer[4096];
            const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const std::size_t start = request.find(' ');
        const std::size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
        if (end == std::string::npos) return;
        const std::string path = request.substr(start + 1, end - start - 1);
        Reply reply = text(404, "no such page");
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_served.push_back(path);
            if (auto found = m_routes.find(path); found != m_routes.end()) reply = found->second;
        }
        if (reply.hold) {
            const auto holdUntil = Clock::now() + std::chrono::seconds(5);
            while (!m_stop && Clock::now() < holdUntil) {
                pollfd closed{connection, POLLIN, 0};
                char byte;
                if (::poll(&closed, 1, 20) > 0 && ::recv(connection, &byte, 1, 0) <= 0) return;  // client gave up
            }
            return;
        }
        if (!sendAll(connection, reply.head + "\r\n" + reply.body)) return;
        const std::string chunk(64 * 1024, 'x');
        for (std::size_t left = reply.fillerBytes; left > 0 && !m_stop;) {
            const std::size_t n = std::min(left, chunk.size());
            if (!sendAll(connection, chunk.substr(0, n))) return;
            left -= n;
        }
    }

    bool sendAll(int connection, const std::string& data) const {
        std::size_t sent = 0;
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (sent < data.size() && !m_stop && Clock::now() < deadline) {
            pollfd writable{connection, POLLOUT, 0};
            if (::poll(&writable, 1, 50) <= 0) continue;
            const ssize_t n = ::send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return sent == data.size();
    }

    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::map<std::string, Reply> m_routes;
    std::vector<std::string> m_served;
};

class Receiver : public Object {
public:
    struct Answer {
        std::string tag;
        const void* request;
        bool succeeded;
        int code;
        std::string body;
        std::string error;
        std::thread::id thread;
    };
    void onResponse(HttpClient* client, HttpResponse* response) {
        EXPECT_EQ(client, HttpClient::getInstance());
        HttpRequest* request = response->getHttpRequest();
        answers.push_back({request->getTag(), request, response->isSucceed(), response->getResponseCode(),
                           response->getResponseData(), response->getErrorBuffer(), std::this_thread::get_id()});
    }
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
        HttpClient::destroyInstance();
        client = HttpClient::getInstance();
        ASSERT_NE(server.port(), 0);
        receiver = new Receiver();
    }
    void TearDown() override {
        HttpClient::destroyInstance();
        receiver->release();
        EngineTest::TearDown();
    }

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
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        while (client->pendingCount() > 0 && Clock::now() < deadline) {
            Director::getInstance()->stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(client->pendingCount(), 0u) << "requests left unanswered";
    }

    LoopbackHttpServer server;
    HttpClient* client = nullptr;
    Receiver* receiver = nullptr;
};

TEST_F(HttpClientTest, AnswersArriveOnTheMainThreadWithStatusAndBody) {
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
    for (const Case& c : cases) requests[c.path] = send(server.url(c.path), c.path);
    // Nothing is delivered outside a dispatch, however long the transfers have been done.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (server.served().size() < 7 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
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
        EXPECT_EQ(answer->error, "");
        EXPECT_EQ(answer->request, requests[c.path]);
        EXPECT_EQ(answer->thread, std::this_thread::get_id());
    }
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetchedEvenAfterARedirect) {
    LogCapture logs;
    server.route("/ok", LoopbackHttpServer::text(200, "hello"));
    server.route("/to-ftp", LoopbackHttpServer::redirect("ftp://127.0.0.1:" + std::to_string(server.port()) + "/ok"));
    server.route("/to-file", LoopbackHttpServer::redirect("file:///etc/passwd"));
    const std::string port = std::to_string(server.port());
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
    send("HTTP://127.0.0.1:" + port + "/ok", "upper-case scheme");
    settle();

    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        const Receiver::Answer* answer = receiver->find("refused " + url);
        ASSERT_NE(answer, nullptr);
        EXPECT_FALSE(answer->succeeded);
        EXPECT_EQ(answer->code, 0);
        EXPECT_EQ(answer->body, "");
        EXPECT_NE(answer->error, "");
    }
    EXPECT_EQ(logs.count("HttpClient: refused"), static_cast<int>(std::size(refused)));
    for (const char* tag : {"redirect to ftp", "redirect to file"}) {
        SCOPED_TRACE(tag);
        const Receiver::Answer* answer = receiver->find(tag);
        ASSERT_NE(answer, nullptr);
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
    declared.fillerBytes = cap + 1;
    LoopbackHttpServer::Reply streamed;
    streamed.head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";  // no length: the body ends at close
    streamed.fillerBytes = cap + 1;
    LoopbackHttpServer::Reply exact = streamed;
    exact.fillerBytes = cap;
    LoopbackHttpServer::Reply silent;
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
        EXPECT_EQ(answer->body.size(), c.bodySize);
        EXPECT_EQ(answer->error.empty(), c.succeeded);
    }
    EXPECT_NE(receiver->find("streamed")->error.find("larger than"), std::string::npos);
    int loops = 0;
    for (const std::string& path : server.served()) loops += path == "/loop";
    EXPECT_EQ(loops, HttpClient::kMaxRedirects + 1);
}

TEST_F(HttpClientTest, TheAnswerOfADestroyedTargetIsDropped) {
    server.route("/ok", LoopbackHttpServer::text(200, "hello"));
    auto* leaving = new Receiver();
    send(server.url("/ok"), "to the leaving target", leaving);
    send(server.url("/ok"), "to the staying target");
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
    send(server.url("/silent"), "in progress", nullptr, 30);
    send(server.url("/ok"), "queued");
    send("ftp://127.0.0.1/x", "refused");
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (server.served().empty() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(client->pendingCount(), 3u);

    const auto before = Clock::now();
    HttpClient::destroyInstance();
    // Bounded well below the 30 s limit of the transfer: the worker does not wait it out.
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(5));
    Director::getInstance()->stepFrames(2);  // the removed frame hook is not run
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
        WeakRef<Fetcher> watch(fetcher);
        HttpRequest* request = HttpRequest::create();
        request->setUrl(server.url(c.path));
        request->setTimeout(30);
        request->setResponseCallback(fetcher, httpResponse(&Fetcher::onResponse));
        request->setUserObject(fetcher);
        client->send(request);
        fetcher->release();  // only the request keeps it now
        endFrame();
        ASSERT_FALSE(watch.expired());
        if (c.shutDownFirst) {
            const auto deadline = Clock::now() + std::chrono::seconds(10);
            while (server.served().empty() && Clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            HttpClient::destroyInstance();
            client = HttpClient::getInstance();
        } else {
            settle();
        }
        endFrame();
        EXPECT_TRUE(watch.expired());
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
    settle();
    EXPECT_EQ(chain->secondBody, "2");
    chain->release();
}

}  // namespace
