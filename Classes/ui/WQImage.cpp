/*
 * Shows a frame, an asset file or a web picture and turns touches on it into taps. The creators
 * that take a name run through make, which initialises, places and autoreleases the image. For a
 * web picture loadUrlImage keeps one downloader in m_downloader, and imageLoaded swaps the picture
 * in and drops it; a new request, onExit and the destructor drop it too, so no late report reaches
 * the image. For taps, onTouchBegan accepts the touch and onTouchEnded checks the place again
 * before calling m_tapCallback.
 */
#include "ui/WQImage.h"

#include <cstdio>

#include "core/WQCallbackContainer.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/Touch.h"
#include "engine/scene/SpriteFrameCache.h"
#include "ui/ImageDownloader.h"
#include "ui/OldTextureChanger.h"
#include "ui/UiGeometry.h"

// Created with the image and released only in the destructor, so the tap methods use it without a
// null check.
WQImage::WQImage() { m_tapCallback = new WQCallbackContainer(); }

WQImage::~WQImage() {
    dropDownloader();
    engine::safeRelease(m_tapCallback);
}

WQImage* WQImage::make(bool (WQImage::*initialise)(const std::string&), const std::string& argument, bool place) {
    auto* image = new WQImage();
    image->init();
    if (!(image->*initialise)(argument)) {
        image->release();
        return nullptr;
    }
    if (place) image->placeAtOrigin();
    image->autorelease();
    return image;
}

WQImage* WQImage::create(const std::string& name) {
    // Tested first because a web address also holds "/" and would otherwise be opened as a file.
    if (name.find("http") != std::string::npos) return createWithUrlFile(name);
    if (name.find('/') != std::string::npos) return createWithFile(name);
    return createWithTexture(name);
}

WQImage* WQImage::createWithTexture(const std::string& name) { return make(&WQImage::initFromFrameName, name, true); }

WQImage* WQImage::createWithFile(const std::string& path) { return make(&WQImage::initFromAssetFile, path, true); }

WQImage* WQImage::createWithUrlFile(const std::string& url) { return make(&WQImage::initForUrl, url, true); }

WQImage* WQImage::createEmpty() {
    auto* image = new WQImage();
    image->init();
    image->autorelease();
    return image;
}

WQImage* WQImage::createWithSpriteFrame(engine::SpriteFrame* frame) {
    if (!frame) return nullptr;
    auto* image = new WQImage();
    image->init();
    if (!image->initWithSpriteFrame(frame)) {
        image->release();
        return nullptr;
    }
    image->autorelease();
    return image;
}

bool WQImage::initFromFrameName(const std::string& name) {
    return initWithSpriteFrameName(OldTextureChanger::GetImageChangeTexture(name));
}

bool WQImage::initFromAssetFile(const std::string& path) {
    return OldTextureChanger::isAssetPathAllowed(path) && initWithFile(path);
}

bool WQImage::initForUrl(const std::string& url) {
    // Without the placeholder frame the picture starts empty and still fetches.
    if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(PLACEHOLDER_FRAME))
        initWithSpriteFrameName(PLACEHOLDER_FRAME);
    // Comes after the placeholder: a cached picture can arrive inside this call, and imageLoaded
    // needs the placeholder's size by then.
    loadUrlImage(url);
    return true;
}

void WQImage::placeAtOrigin() {
    setxas3(0.0f);
    setyas3(0.0f);
}

bool WQImage::changeImage(const std::string& name) {
    if (name.find('/') != std::string::npos) return initFromAssetFile(name);
    return initFromFrameName(name);
}

void WQImage::dropDownloader() {
    if (!m_downloader) return;
    // The downloader can outlive this reference, so the callback is cleared before the release.
    m_downloader->clearCallback();
    engine::safeRelease(m_downloader);
}

void WQImage::loadUrlImage(const std::string& url) {
    dropDownloader();
    ImageDownloader* downloader = ImageDownloader::create();
    // Stored before the request, as imageLoaded can already run inside it. The check afterwards
    // drops the downloader only if the request was refused and it is still this one.
    engine::assignRetained(m_downloader, downloader);
    // A cached picture is reported inside this call, which drops m_downloader again.
    if (!downloader->SendHttpRequest(url, this, engine::callfuncO(&WQImage::imageLoaded)) && m_downloader == downloader)
        dropDownloader();
}

void WQImage::imageLoaded(engine::Object* path) {
    auto* file = engine::as<engine::String>(path);
    if (file) {
        // Read before initWithFile changes it. A 300 x 400 picture over a 100 x 140 placeholder
        // ends with a content size of 100 x 140.
        const engine::Size shown = getContentSize();
        if (initWithFile(file->getString())) {
            // Drawn into the placeholder's box rather than scaled to it: the picture then has
            // the same size for placement whether it came from the cache or the network.
            // Without a placeholder it keeps its own size.
            if (shown.width > 0 && shown.height > 0) setContentSize(shown);
        } else {
            // Not a picture: forget it, so that the next request fetches it again.
            engine::log("WQImage: the downloaded file %s is not a picture; removed", file->getString().c_str());
            std::remove(file->getString().c_str());
        }
    }
    dropDownloader();
}

void WQImage::onExit() {
    dropDownloader();
    engine::Sprite::onExit();
}

void WQImage::enableTouch(bool enable) {
    if (enable)
        registerTouch(m_touchPriority, false);
    else
        unregisterTouch();
}

void WQImage::setTouchPriority(int priority) {
    if (priority == m_touchPriority) return;
    // Stored even while unregistered, since enableTouch registers with it later.
    m_touchPriority = priority;
    moveTouchRegistration(priority);
}

void WQImage::addTargetWithActionForControlEvents(engine::Object* target, engine::SelCallFuncO selector) {
    m_tapCallback->setCallBackFunc(target, selector, nullptr);
    enableTouch(true);
}

void WQImage::removeTargetWithActionForControlEvents() {
    m_tapCallback->clearCallback();
    enableTouch(false);
}

bool WQImage::onTouchBegan(engine::Touch* touch) {
    // Off stage it is not shown, so it is not tapped.
    return touch && isRunning() && isVisible() && ui_geometry::inCentredBox(*this, touch->getLocation());
}

void WQImage::onTouchEnded(engine::Touch* touch) {
    // The finger may have left the picture, or a panel above it may have been hidden, since the
    // touch began.
    if (!touch || !isVisible() || !ui_geometry::inCentredBox(*this, touch->getLocation())) return;
    // Kept as the last step, because the handler may close the panel that holds this image.
    m_tapCallback->useCallback(nullptr);
}

bool WQImage::isVisible() const { return ui_geometry::visibleUpTheChain(*this); }

void WQImage::setxas3(float x) {
    setPositionX(ui_geometry::centredPositionX(x, getwidth()));
    m_xPlaced = true;
}

void WQImage::setyas3(float y) {
    setPositionY(ui_geometry::centredPositionY(y, getheight()));
    m_yPlaced = true;
}

float WQImage::getxas3() const { return ui_geometry::centredAs3X(getPositionX(), getwidth()); }

float WQImage::getyas3() const { return ui_geometry::centredAs3Y(getPositionY(), getheight()); }

// The centre stays in place, so the left edge moves: from 100 to 60 wide, getxas3 grows by 20.
void WQImage::setwidth(float width) { setContentSize({width, getContentSize().height}); }

void WQImage::setheight(float height) { setContentSize({getContentSize().width, height}); }

engine::Rect WQImage::getRect() const { return ui_geometry::rectInParent(*this); }

void WQImage::setalpha(float alpha) { setOpacity(ui_geometry::alphaToOpacity(alpha)); }

// Opacity is a whole number, so 0.5 comes back only roughly: 127 / 255 is 0.498 and 128 / 255 is
// 0.502.
float WQImage::getalpha() const { return static_cast<float>(getOpacity()) / 255.0f; }
