#pragma once

#include <string>

#include "core/WQCallbackContainer.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

/// Fetches one web picture into the download cache and reports the cached file.
///
/// The cache file of an address is named by the MD5 hex digest of the whole address, plus the
/// address's extension when it is a plain image extension (".png", ".jpg" ...), inside the
/// cache folder of the writable directory: nothing the address holds chooses a path. A file
/// already cached is reported at once, without a request. Only http and https addresses are
/// fetched; an answer whose status is not 2xx, or that is empty, caches nothing and reports
/// nothing (the picture keeps its placeholder).
///
/// The callback (target, selector) is held weakly and called with the cached file's full path
/// as a boxed string. While its request is out the downloader keeps itself alive through it,
/// so a request whose requester clears the callback and lets go still fills the cache.
class ImageDownloader : public WQCallbackContainer {
public:
    /// Tag of every picture request.
    static inline const std::string kRequestTag = "GET IMAGE";
    /// Name of the cache folder inside the writable directory.
    static inline const std::string kCacheFolder = "imagecache/";

    /// A new downloader with an empty callback, autoreleased.
    static ImageDownloader* create();

    /// True for an http:// or https:// address (scheme in any case) with something after it.
    [[nodiscard]] static bool isFetchableUrl(const std::string& url);
    /// The cache file name of an address: 32 hex digits, plus ".png", ".jpg", ".jpeg",
    /// ".gif", ".bmp" or ".webp" (lower case) when the address's path ends so.
    [[nodiscard]] static std::string cacheFileName(const std::string& url);
    /// Full path of the cache folder (with a trailing "/"), created when missing.
    [[nodiscard]] static std::string cacheFolderPath();
    /// Full path of the cache file of an address (the folder is created when missing).
    [[nodiscard]] static std::string cachePathFor(const std::string& url);

    /// Serves `url` from the cache (the callback runs before this returns) or sends its
    /// request. False, logged, when the address is not fetchable: nothing is called then.
    bool SendHttpRequest(const std::string& url, engine::Object* target, engine::SelCallFuncO selector);
    /// The answer of the request (main thread).
    void HttpRequestComplete(engine::HttpClient* client, engine::HttpResponse* response);

    [[nodiscard]] const std::string& getUrl() const { return m_url; }
    /// The cache file's name (no folder).
    [[nodiscard]] const std::string& getFileName() const { return m_fileName; }
    /// True while the request is out.
    [[nodiscard]] bool isWaiting() const { return m_waiting; }

private:
    ImageDownloader() = default;
    void report(const std::string& path);

    std::string m_url;
    std::string m_fileName;
    bool m_waiting = false;
};
