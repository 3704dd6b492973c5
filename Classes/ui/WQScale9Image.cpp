/*
 * Builds a stretched picture from a frame, a file or a web address, and swaps in the web picture
 * when it arrives. The creation forms share `make`, which takes the source-specific step as a
 * function and discards the image if that step fails. For an address the image starts empty at its
 * final size, and `m_downloader` is held until `imageLoaded` reports. Starting another download or
 * destroying the image drops the pending one first.
 */
#include "ui/WQScale9Image.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "ui/ImageDownloader.h"
#include "ui/OldTextureChanger.h"
#include "ui/UiGeometry.h"

// The plain `init()` comes first so that even a web image, which has no picture yet, is a working
// node that can be sized. A failed initialiser releases the only reference, before autorelease
// could add a second release.
template <class Init>
WQScale9Image* WQScale9Image::make(Init initialise) {
    auto* image = new WQScale9Image();
    image->init();
    if (!initialise(image)) {
        image->release();
        return nullptr;
    }
    image->autorelease();
    return image;
}

WQScale9Image* WQScale9Image::createScaleImage(const std::string& name, float width, float height, float /*scale*/,
                                               const engine::Rect& capInsets) {
    return make([&](WQScale9Image* image) { return image->initByName(name, width, height, capInsets); });
}

WQScale9Image* WQScale9Image::createWithTexture(const std::string& name, float width, float height, float /*scale*/,
                                                const engine::Rect& capInsets) {
    return make([&](WQScale9Image* image) { return image->initFromFrameName(name, width, height, capInsets); });
}

WQScale9Image* WQScale9Image::createWithFile(const std::string& path, float width, float height) {
    return make([&](WQScale9Image* image) { return image->initFromAssetFile(path, width, height); });
}

WQScale9Image* WQScale9Image::createWithUrlFile(const std::string& url, float width, float height) {
    return make([&](WQScale9Image* image) { return image->initForUrl(url, width, height); });
}

WQScale9Image::~WQScale9Image() { dropDownloader(); }

bool WQScale9Image::initByName(const std::string& name, float width, float height, const engine::Rect& capInsets) {
    // The address test must precede the slash test, since an address also contains "/". The match
    // may be anywhere in the name, so "img/http_a.png" counts as an address too. Cap insets reach
    // only the frame form.
    if (name.find("http") != std::string::npos) return initForUrl(name, width, height);
    if (name.find('/') != std::string::npos) return initFromAssetFile(name, width, height);
    return initFromFrameName(name, width, height, capInsets);
}

bool WQScale9Image::initFromFrameName(const std::string& name, float width, float height,
                                      const engine::Rect& capInsets) {
    if (!initWithSpriteFrameName(OldTextureChanger::GetImageChangeTexture(name), capInsets)) return false;
    setPreferredSize({width, height});
    return true;
}

bool WQScale9Image::initFromAssetFile(const std::string& path, float width, float height) {
    // The path check comes first, so a refused path is not opened.
    if (!OldTextureChanger::isAssetPathAllowed(path) || !initWithFile(path)) return false;
    setPreferredSize({width, height});
    return true;
}

bool WQScale9Image::initForUrl(const std::string& url, float width, float height) {
    // The size is set before loading because a cached picture can arrive inside `loadUrlImage`.
    // The result is true even if the request fails; the image then just stays empty.
    setPreferredSize({width, height});
    loadUrlImage(url);
    return true;
}

void WQScale9Image::dropDownloader() {
    if (!m_downloader) return;
    // Something else may still hold the downloader after the release, so the callback is cut
    // first; otherwise it could report to an image that is gone.
    m_downloader->clearCallback();
    engine::safeRelease(m_downloader);
}

void WQScale9Image::loadUrlImage(const std::string& url) {
    // Ends an earlier request, so its late result cannot replace the picture asked for now.
    dropDownloader();
    ImageDownloader* downloader = ImageDownloader::create();
    // The local pointer is kept for the comparison below: a refused request drops the downloader
    // only if it is still the one held here.
    engine::assignRetained(m_downloader, downloader);
    // A cached picture is reported inside this call, which drops m_downloader again.
    if (!downloader->SendHttpRequest(url, this, engine::callfuncO(&WQScale9Image::imageLoaded)) &&
        m_downloader == downloader)
        dropDownloader();
}

void WQScale9Image::imageLoaded(engine::Object* path) {
    // A file that cannot be read as a picture is deleted, so the cache does not offer it again. An
    // argument that is not a string changes no picture.
    if (auto* file = engine::as<engine::String>(path); file && !initWithFile(file->getString())) {
        engine::log("WQScale9Image: the downloaded file %s is not a picture; removed", file->getString().c_str());
        std::remove(file->getString().c_str());
    }
    // Reached on success and failure alike, which ends the waiting state.
    dropDownloader();
}

bool WQScale9Image::isPtInRange(const engine::Point& point) const { return ui_geometry::inCentredBox(*this, point); }

bool WQScale9Image::isVisible() const { return ui_geometry::visibleUpTheChain(*this); }

void WQScale9Image::setxas3(float x) {
    // The position is the centre, so the current width matters: x = 100 with width 200 puts it at
    // 200. Set the size before placing, because a later change of width moves the left edge.
    setPositionX(ui_geometry::centredPositionX(x, getwidth()));
    m_xPlaced = true;
}

void WQScale9Image::setyas3(float y) {
    setPositionY(ui_geometry::centredPositionY(y, getheight()));
    m_yPlaced = true;
}

float WQScale9Image::getxas3() const { return ui_geometry::centredAs3X(getPositionX(), getwidth()); }

float WQScale9Image::getyas3() const { return ui_geometry::centredAs3Y(getPositionY(), getheight()); }

void WQScale9Image::setalpha(float alpha) { setOpacity(ui_geometry::alphaToOpacity(alpha)); }

float WQScale9Image::getalpha() const { return static_cast<float>(getOpacity()) / 255.0f; }
