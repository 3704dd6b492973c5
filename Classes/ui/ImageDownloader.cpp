/*
 * Turns a picture address into a local file. SendHttpRequest derives the cache name, reports an
 * existing file straight away or sends a request, and HttpRequestComplete stores a good answer
 * under the same name before reporting it. Both routes end in report, which hands the path to the
 * stored callback. Since a later lookup only asks whether the file opens, nothing but a
 * successful, non-empty answer may be written.
 */
#include "ui/ImageDownloader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Md5.h"

namespace {

// Only `text` is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

/// The extension of the address's last path segment, lower case, "" when it has none.
std::string pathExtension(const std::string& url) {
    const std::size_t schemeEnd = url.find("://");
    std::size_t start = schemeEnd == std::string::npos ? 0 : schemeEnd + 3;
    const std::size_t pathStart = url.find('/', start);
    // Without a path there is only a host, whose last part, such as "com", must not pass for an
    // extension.
    if (pathStart == std::string::npos) return "";
    const std::size_t pathEnd = url.find_first_of("?#", pathStart);
    const std::string path =
        url.substr(pathStart, pathEnd == std::string::npos ? std::string::npos : pathEnd - pathStart);
    const std::size_t dot = path.rfind('.');
    // A slash after the last dot means the dot belongs to a folder: "/a.b/c" has no extension.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return "";
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

ImageDownloader* ImageDownloader::create() {
    return static_cast<ImageDownloader*>((new ImageDownloader())->autorelease());
}

bool ImageDownloader::isFetchableUrl(const std::string& url) {
    // 7 and 8 are the lengths of the two prefixes, so a bare scheme is refused.
    return (startsWithNoCase(url, "http://") && url.size() > 7) ||
           (startsWithNoCase(url, "https://") && url.size() > 8);
}

std::string ImageDownloader::cacheFileName(const std::string& url) {
    static const std::array<const char*, 6> kPlainImageExtensions = {"png", "jpg", "jpeg", "gif", "bmp", "webp"};
    std::string name = engine::Md5::hexDigest(url);
    const std::string extension = pathExtension(url);
    // An extension outside the list is dropped and the digest alone is the name, so text from the
    // address reaches the file name only when it equals a listed entry.
    for (const char* plain : kPlainImageExtensions)
        if (extension == plain) return name + "." + extension;
    return name;
}

std::string ImageDownloader::cacheFolderPath() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folder = files->getWritablePath() + kCacheFolder;
    files->createDirectory(folder);
    return folder;
}

std::string ImageDownloader::cachePathFor(const std::string& url) { return cacheFolderPath() + cacheFileName(url); }

bool ImageDownloader::SendHttpRequest(const std::string& url, engine::Object* target, engine::SelCallFuncO selector) {
    m_url = url;
    // The callback must be in place before the cache lookup, because a hit calls it from inside
    // this method.
    setCallBackFunc(target, selector, nullptr);
    if (!isFetchableUrl(url)) {
        engine::log("ImageDownloader: refused %s: only http and https pictures are fetched", url.c_str());
        // Clears the name left by an earlier request, so getFileName does not pair it with the
        // refused address.
        m_fileName.clear();
        return false;
    }
    m_fileName = cacheFileName(url);
    if (m_fileName.empty()) return false;  // no digest: logged by Md5
    const std::string path = cacheFolderPath() + m_fileName;
    if (std::ifstream(path, std::ios::binary).is_open()) {
        report(path);
        return true;
    }
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setTag(kRequestTag);
    request->setResponseCallback(this, engine::httpResponse(&ImageDownloader::HttpRequestComplete));
    // The request carries this object along, since an autoreleased downloader may have no other
    // holder by the time the answer arrives.
    request->setUserObject(this);
    m_waiting = true;
    engine::HttpClient::getInstance()->send(request);
    return true;
}

void ImageDownloader::HttpRequestComplete(engine::HttpClient* /*client*/, engine::HttpResponse* response) {
    // Cleared before any check, so a failed answer also ends the waiting state.
    m_waiting = false;
    if (!response) return;
    const engine::HttpRequest* request = response->getHttpRequest();
    if (request && !request->getTag().empty()) engine::log("%s completed", request->getTag().c_str());
    const int code = response->getResponseCode();
    engine::log("response code: %d", code);
    if (!response->isSucceed()) {
        engine::log("response failed");
        engine::log("error buffer: %s", response->getErrorBuffer().c_str());
        return;
    }
    // A completed exchange can still carry an error page, which would be served as the picture on
    // later lookups if it were saved.
    if (code < 200 || code > 299) {
        engine::log("ImageDownloader: status %d for %s: nothing cached", code, m_url.c_str());
        return;
    }
    // An empty file would open like any other and count as cached from then on.
    if (response->getResponseData().empty()) {
        engine::log("ImageDownloader: empty picture from %s: nothing cached", m_url.c_str());
        return;
    }
    const std::string path = cacheFolderPath() + m_fileName;
    if (!engine::FileUtils::getInstance()->writeFile(path, response->getResponseData())) {
        engine::log("ImageDownloader: cannot write the cache file %s", path.c_str());
        return;
    }
    report(path);
}

void ImageDownloader::report(const std::string& path) { useCallback(engine::String::create(path)); }
