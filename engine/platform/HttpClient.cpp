/*
 * Passes each request through a numbered job, a worker thread and a numbered result, so that
 * request objects and callbacks are touched on the main thread alone. send() retains the request
 * in m_pending and queues just its id, address and time limit; workerLoop() performs the jobs one
 * after another and posts results; dispatchResponses() matches ids back to requests, calls the
 * target and releases the request. m_mutex guards both queues, and m_stop ends the worker's wait
 * as well as a transfer in progress.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/Director.h"

namespace engine {

namespace {

// Returns the slot itself, so getInstance() can fill it and destroyInstance() can empty it; a
// later getInstance() then makes a new client.
std::unique_ptr<HttpClient>& sharedClient() {
    // The client unhooks itself from the director when destroyed at exit, so the director
    // must be made first (and so outlive it).
    Director::getInstance();
    static std::unique_ptr<HttpClient> client;
    return client;
}

bool hasWebScheme(const std::string& url) {
    auto startsWith = [&url](const char* prefix) {
        const std::size_t n = std::char_traits<char>::length(prefix);
        if (url.size() <= n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// Lives on the worker's stack for one transfer and is shared by the two libcurl callbacks below.
struct Transfer {
    std::string body;
    bool tooLarge = false;
    const std::atomic<bool>* stop = nullptr;
};

std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // A body of exactly the limit passes. With 16,777,000 bytes held, a chunk of 1,000 would
    // exceed 16,777,216, so the flag is set and perform() can tell this abort from other write
    // errors.
    if (transfer->body.size() + bytes > HttpClient::kMaxBodySize) {
        transfer->tooLarge = true;
        return 0;  // fails the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// A nonzero return makes libcurl abort. It also calls this while no data is moving, so a stalled
// transfer notices the stop too.
int checkStop(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

}  // namespace

// --- HttpRequest ---------------------------------------------------------------------------

HttpRequest* HttpRequest::create() { return static_cast<HttpRequest*>((new HttpRequest())->autorelease()); }

HttpRequest::~HttpRequest() { safeRelease(m_userObject); }

void HttpRequest::setUserObject(Object* object) { assignRetained(m_userObject, object); }

void HttpRequest::setTimeout(double seconds) {
    // Zero, negative and NaN values fail this test and leave the previous limit in force.
    if (seconds > 0) m_timeout = seconds;
}

void HttpRequest::setResponseCallback(Object* target, SelHttpResponse selector) {
    m_target.reset(target);
    m_selector = selector;
}

// --- HttpResponse --------------------------------------------------------------------------

HttpResponse::HttpResponse(HttpRequest* request, bool succeeded, int code, std::string body, std::string error)
    : m_request(request), m_succeeded(succeeded), m_code(code), m_body(std::move(body)), m_error(std::move(error)) {
    // The response holds its own reference, so the request stays reachable through it after the
    // client has released its own.
    if (m_request) m_request->retain();
}

HttpResponse::~HttpResponse() { safeRelease(m_request); }

// --- HttpClient ----------------------------------------------------------------------------

HttpClient* HttpClient::getInstance() {
    std::unique_ptr<HttpClient>& client = sharedClient();
    if (!client) client = std::make_unique<HttpClient>();
    return client.get();
}

void HttpClient::destroyInstance() { sharedClient().reset(); }

HttpClient::HttpClient() {
    // Not thread-safe in libcurl: done here, on the main thread, before any worker runs.
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!curlReady) log("HttpClient: libcurl did not initialise");
    // The hook captures this, which is why the destructor has to remove it.
    m_hookId = Director::getInstance()->addFrameHook([this](float) { dispatchResponses(); });
}

HttpClient::~HttpClient() {
    Director::getInstance()->removeFrameHook(m_hookId);
    {
        // Setting the flag under the lock keeps the worker from testing its wait condition just
        // before the change and then sleeping through the notification.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    // The worker uses the queues, the mutex and m_stop, so it must have ended before these members
    // are destroyed.
    if (m_worker.joinable()) m_worker.join();
    for (auto& [id, request] : m_pending) request->release();
    m_pending.clear();
}

void HttpClient::startWorker() {
    // The thread starts with the first accepted request, and later calls find it joinable and do
    // nothing.
    if (!m_worker.joinable()) m_worker = std::thread([this] { workerLoop(); });
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    request->retain();
    const std::uint64_t id = m_nextId++;
    m_pending.emplace(id, request);
    if (!hasWebScheme(request->getUrl())) {
        log("HttpClient: refused %s: only http and https are fetched", request->getUrl().c_str());
        Result refused;
        refused.id = id;
        refused.error = "refused: only http and https addresses are fetched";
        // The id is already in m_pending, so dispatch finds the refused request, and its callback
        // never runs inside send().
        post(std::move(refused));
        return;
    }
    startWorker();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A day is far beyond any real transfer and keeps the milliseconds within a long.
        const double seconds = std::min(request->getTimeout(), 86400.0);
        // The worker gets copies and not the request, whose reference count it must not touch; 0.5
        // seconds becomes 500.
        m_jobs.push_back({id, request->getUrl(), static_cast<long>(seconds * 1000.0)});
    }
    m_wake.notify_one();
}

void HttpClient::post(Result result) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_results.push_back(std::move(result));
}

int HttpClient::dispatchResponses() {
    std::deque<Result> arrived;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Taking the whole queue lets callbacks run without the lock. A callback may call send(),
        // which locks the same non-recursive mutex and would otherwise deadlock.
        arrived.swap(m_results);
    }
    int settled = 0;
    for (Result& result : arrived) {
        auto found = m_pending.find(result.id);
        if (found == m_pending.end()) continue;
        HttpRequest* request = found->second;
        // Removed before the callback, which may add to m_pending through send() and so invalidate
        // the iterator.
        m_pending.erase(found);
        ++settled;
        Object* target = request->getTarget();
        SelHttpResponse selector = request->getSelector();
        if (target && selector) {
            auto* response = new HttpResponse(request, result.succeeded, static_cast<int>(result.code),
                                              std::move(result.body), std::move(result.error));
            response->autorelease();
            // Holds the target through the call, in case the callback drops the last other
            // reference to it.
            RetainGuard guard(target);
            (target->*selector)(this, response);
        }
        // Gives back the reference taken in send(), also when the target is gone and nobody was
        // called.
        request->release();
    }
    return settled;
}

void HttpClient::workerLoop() {
    // A null handle does not end the loop: perform() turns it into a failure for each job, so
    // requests are still answered.
    CURL* curl = curl_easy_init();
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The condition is checked before sleeping and after each wake-up, so jobs queued
            // earlier and spurious wake-ups are both handled.
            m_wake.wait(lock, [this] { return m_stop.load() || !m_jobs.empty(); });
            if (m_stop) break;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        Result result = perform(curl, job);
        // A transfer aborted by shutdown ends here without posting a result.
        if (m_stop) break;
        post(std::move(result));
    }
    if (curl) curl_easy_cleanup(curl);
}

HttpClient::Result HttpClient::perform(void* handle, const Job& job) {
    Result result;
    result.id = job.id;
    CURL* curl = static_cast<CURL*>(handle);
    if (!curl) {
        result.error = "libcurl is not available";
        return result;
    }
    // Reset keeps the connection and DNS caches; every option is set afresh below.
    curl_easy_reset(curl);
    Transfer transfer;
    transfer.stop = &m_stop;
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    // Keeps libcurl from using signals for timeouts, which would affect the whole process and not
    // just this thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    // libcurl reads 0 as no limit. A limit of 0.0004 seconds is cut to 0 milliseconds, so it is
    // raised to 1.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(job.timeoutMs, 1L));
    // Rejects a body early when its announced size is too large; collectBody() covers bodies whose
    // size is not known beforehand.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodySize));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress reporting is off by default, and checkStop() would then never be called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkStop);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    // Read after failures too, since a status can arrive before the body fails.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    result.code = status;
    if (code == CURLE_OK) {
        result.succeeded = true;
        result.body = std::move(transfer.body);
    } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "response body larger than " + std::to_string(kMaxBodySize) + " bytes";
    } else {
        // libcurl does not fill the buffer for every error, so the general text for the code
        // stands in.
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    return result;
}

}  // namespace engine
