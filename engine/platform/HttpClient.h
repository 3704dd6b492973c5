#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/base/Object.h"

namespace engine {

class HttpClient;
class HttpResponse;

/// Selector of an HTTP answer: `void T::method(HttpClient*, HttpResponse*)`.
using SelHttpResponse = void (Object::*)(HttpClient*, HttpResponse*);

template <class T>
SelHttpResponse httpResponse(void (T::*method)(HttpClient*, HttpResponse*)) {
    return static_cast<SelHttpResponse>(method);
}

/// One GET request: its address, an optional tag for the caller, a time limit and the
/// (target, selector) that receives the answer. The target is held weakly: a request whose
/// target is destroyed before the answer arrives is answered to nobody.
class HttpRequest : public Object {
public:
    static HttpRequest* create();
    ~HttpRequest() override;

    void setUrl(const std::string& url) { m_url = url; }
    [[nodiscard]] const std::string& getUrl() const { return m_url; }
    void setTag(const std::string& tag) { m_tag = tag; }
    [[nodiscard]] const std::string& getTag() const { return m_tag; }
    /// Limit for the whole transfer in seconds (60 by default); values <= 0 keep the default.
    void setTimeout(double seconds);
    [[nodiscard]] double getTimeout() const { return m_timeout; }

    void setResponseCallback(Object* target, SelHttpResponse selector);
    /// The target, or null when none was set or it has been destroyed.
    [[nodiscard]] Object* getTarget() const { return m_target.get(); }
    [[nodiscard]] SelHttpResponse getSelector() const { return m_selector; }

    /// An object kept alive (retained) for as long as the request lives: until it is answered,
    /// or dropped by destroyInstance(). How a fetcher outlives the panel that started it
    /// without leaking when the client shuts down first.
    void setUserObject(Object* object);
    [[nodiscard]] Object* getUserObject() const { return m_userObject; }

private:
    std::string m_url;
    std::string m_tag;
    double m_timeout = 60.0;
    WeakRef<Object> m_target;
    SelHttpResponse m_selector = nullptr;
    Object* m_userObject = nullptr;
};

/// The answer to a request, handed to its selector on the main thread (autoreleased).
class HttpResponse : public Object {
public:
    HttpResponse(HttpRequest* request, bool succeeded, int code, std::string body, std::string error);
    ~HttpResponse() override;

    [[nodiscard]] HttpRequest* getHttpRequest() const { return m_request; }
    /// True when the transfer completed, whatever the status code (404 included).
    [[nodiscard]] bool isSucceed() const { return m_succeeded; }
    /// The HTTP status code of the last answer, 0 when none arrived.
    [[nodiscard]] int getResponseCode() const { return m_code; }
    /// The body bytes (empty when the transfer failed).
    [[nodiscard]] const std::string& getResponseData() const { return m_body; }
    /// Why the transfer failed; "" when it succeeded.
    [[nodiscard]] const std::string& getErrorBuffer() const { return m_error; }

private:
    HttpRequest* m_request;
    bool m_succeeded;
    int m_code;
    std::string m_body;
    std::string m_error;
};

/// Performs HTTP GET requests on one worker thread and answers them on the main thread.
///
/// Only http and https addresses are fetched, also across redirects (at most kMaxRedirects);
/// a body larger than kMaxBodySize fails the transfer. Answers wait in a locked queue until
/// the main thread drains it: each frame through a director frame hook, or by calling
/// dispatchResponses(). Every request is answered exactly once (refused ones with a failure),
/// unless the client is destroyed first, which aborts the transfer in progress and drops the
/// rest without calling anyone.
class HttpClient {
public:
    static constexpr std::size_t kMaxBodySize = 16u * 1024u * 1024u;
    static constexpr long kMaxRedirects = 5;

    /// The shared client; made on the main thread on first use.
    static HttpClient* getInstance();
    /// Stops the worker (joining it) and drops the unanswered requests; not from inside an
    /// answer's callback.
    static void destroyInstance();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Queues `request` (retained until answered). An address that is not http or https is
    /// refused: its failure is answered like any other, at the next dispatch.
    void send(HttpRequest* request);

    /// Delivers the answers that have arrived to their live targets; returns how many
    /// requests were settled (delivered or dropped).
    int dispatchResponses();

    /// Requests sent and not yet settled.
    [[nodiscard]] std::size_t pendingCount() const { return m_pending.size(); }

private:
    struct Job {
        std::uint64_t id = 0;
        std::string url;
        long timeoutMs = 0;
    };
    struct Result {
        std::uint64_t id = 0;
        bool succeeded = false;
        long code = 0;
        std::string body;
        std::string error;
    };

    void startWorker();
    void workerLoop();
    Result perform(void* curl, const Job& job);
    void post(Result result);

    // Main thread only.
    std::unordered_map<std::uint64_t, HttpRequest*> m_pending;
    std::uint64_t m_nextId = 1;
    int m_hookId = 0;

    // Shared with the worker: the queues under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::deque<Result> m_results;
    std::thread m_worker;
    std::atomic<bool> m_stop{false};  // also read by the transfer in progress
};

}  // namespace engine
